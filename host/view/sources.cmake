# Sources of the host's view/ folder.
target_sources(declarativehost PRIVATE
    view/qdeclarativeengine.h
    view/qdeclarativeview.cpp
    view/qdeclarativeview.h
    view/qdeclarativeview_p.h)
