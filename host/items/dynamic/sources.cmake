# Sources of the host's items/dynamic/ folder: Loader, and what tells the objects the runtime
# makes and destroys by itself.
target_sources(declarativehost PRIVATE
    items/dynamic/qdeclarativedynamictypes.cpp
    items/dynamic/qdeclarativedynamictypes_p.h
    items/dynamic/qdeclarativeloader.cpp
    items/dynamic/qdeclarativeloader.h
    items/dynamic/qdeclarativeobjectowner.cpp
    items/dynamic/qdeclarativeobjectowner.h)
