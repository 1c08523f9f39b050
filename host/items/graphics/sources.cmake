# Sources of the host's items/graphics/ folder.
target_sources(declarativehost PRIVATE
    items/graphics/qdeclarativegraphicstypes.cpp
    items/graphics/qdeclarativegraphicstypes_p.h
    items/graphics/qdeclarativeimage.cpp
    items/graphics/qdeclarativeimage.h
    items/graphics/qdeclarativepen.cpp
    items/graphics/qdeclarativepen.h
    items/graphics/qdeclarativerectangle.cpp
    items/graphics/qdeclarativerectangle.h)
