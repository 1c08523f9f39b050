# Sources of the host's items/layout/ folder: anchors and positioners.
target_sources(declarativehost PRIVATE
    items/layout/qdeclarativeanchorline.cpp
    items/layout/qdeclarativeanchorline.h
    items/layout/qdeclarativeanchors.cpp
    items/layout/qdeclarativeanchors.h
    items/layout/qdeclarativeanchors_p.h
    items/layout/qdeclarativelayouttypes.cpp
    items/layout/qdeclarativelayouttypes_p.h)
