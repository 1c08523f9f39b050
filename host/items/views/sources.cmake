# Sources of the host's items/views/ folder: the flickable surface the views scroll on.
target_sources(declarativehost PRIVATE
    items/views/qdeclarativedraggesture.cpp
    items/views/qdeclarativedraggesture_p.h
    items/views/qdeclarativedragvelocity_p.h
    items/views/qdeclarativeflickable.cpp
    items/views/qdeclarativeflickable.h
    items/views/qdeclarativeflickabletimeline.cpp
    items/views/qdeclarativeflickabletimeline_p.h
    items/views/qdeclarativeflickablevisiblearea.cpp
    items/views/qdeclarativeflickablevisiblearea.h
    items/views/qdeclarativepathview.cpp
    items/views/qdeclarativepathview.h
    items/views/qdeclarativepathviewattached.cpp
    items/views/qdeclarativepathviewattached.h
    items/views/qdeclarativeviewstypes.cpp
    items/views/qdeclarativeviewstypes_p.h)
# ListView and GridView and the base they share.
target_sources(declarativehost PRIVATE
    items/views/qdeclarativegridview.cpp
    items/views/qdeclarativegridview.h
    items/views/qdeclarativeitemview.cpp
    items/views/qdeclarativeitemview.h
    items/views/qdeclarativeitemview_p.h
    items/views/qdeclarativeitemviewattached.cpp
    items/views/qdeclarativeitemviewattached.h
    items/views/qdeclarativelistview.cpp
    items/views/qdeclarativelistview.h
    items/views/qdeclarativelistviewattached.cpp
    items/views/qdeclarativelistviewattached.h
    items/views/qdeclarativeviewsection.cpp
    items/views/qdeclarativeviewsection.h)
