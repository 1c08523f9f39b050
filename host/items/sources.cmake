# Sources of the host's items/ folder.
target_sources(declarativehost PRIVATE
    items/qdeclarativeitem.h
    items/qdeclarativeitem_p.h
    items/qdeclarativeitem.cpp)
