# Sources of the host's view/ folder.
target_sources(declarativehost PRIVATE
    view/qdeclarativeengine.h
    view/qdeclarativeimportguard.cpp
    view/qdeclarativeimportguard_p.h
    view/qdeclarativeview.cpp
    view/qdeclarativeview.h
    view/qdeclarativeview_p.h)
