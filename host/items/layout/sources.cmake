# Sources of the host's items/layout/ folder: anchors and positioners.
target_sources(declarativehost PRIVATE
    items/layout/qdeclarativeanchorline.cpp
    items/layout/qdeclarativeanchorline.h
    items/layout/qdeclarativeanchors.cpp
    items/layout/qdeclarativeanchors.h
    items/layout/qdeclarativeanchors_p.h
    items/layout/qdeclarativebasepositioner.cpp
    items/layout/qdeclarativebasepositioner.h
    items/layout/qdeclarativecolumn.cpp
    items/layout/qdeclarativecolumn.h
    items/layout/qdeclarativeflow.cpp
    items/layout/qdeclarativeflow.h
    items/layout/qdeclarativegrid.cpp
    items/layout/qdeclarativegrid.h
    items/layout/qdeclarativelayouttypes.cpp
    items/layout/qdeclarativelayouttypes_p.h
    items/layout/qdeclarativepositionerattached.cpp
    items/layout/qdeclarativepositionerattached.h
    items/layout/qdeclarativerow.cpp
    items/layout/qdeclarativerow.h)
