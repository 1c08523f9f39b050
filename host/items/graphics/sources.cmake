# Sources of the host's items/graphics/ folder.
target_sources(declarativehost PRIVATE
    items/graphics/qdeclarativeanimatedimage.cpp
    items/graphics/qdeclarativeanimatedimage.h
    items/graphics/qdeclarativeborderimage.cpp
    items/graphics/qdeclarativeborderimage.h
    items/graphics/qdeclarativegradient.cpp
    items/graphics/qdeclarativegradient.h
    items/graphics/qdeclarativegradientstop.cpp
    items/graphics/qdeclarativegradientstop.h
    items/graphics/qdeclarativegraphicstypes.cpp
    items/graphics/qdeclarativegraphicstypes_p.h
    items/graphics/qdeclarativeimage.cpp
    items/graphics/qdeclarativeimage.h
    items/graphics/qdeclarativeimagebase.cpp
    items/graphics/qdeclarativeimagebase.h
    items/graphics/qdeclarativepen.cpp
    items/graphics/qdeclarativepen.h
    items/graphics/qdeclarativerectangle.cpp
    items/graphics/qdeclarativerectangle.h
    items/graphics/qdeclarativescalegrid.cpp
    items/graphics/qdeclarativescalegrid.h
    items/graphics/qdeclarativesystempalette.cpp
    items/graphics/qdeclarativesystempalette.h)
