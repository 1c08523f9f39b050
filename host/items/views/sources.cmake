# Sources of the host's items/views/ folder: the flickable surface the views scroll on.
target_sources(declarativehost PRIVATE
    items/views/qdeclarativeflickable.cpp
    items/views/qdeclarativeflickable.h
    items/views/qdeclarativeflickabletimeline.cpp
    items/views/qdeclarativeflickabletimeline_p.h
    items/views/qdeclarativeflickablevisiblearea.cpp
    items/views/qdeclarativeflickablevisiblearea.h
    items/views/qdeclarativeviewstypes.cpp
    items/views/qdeclarativeviewstypes_p.h)
