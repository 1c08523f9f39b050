# Sources of the host's debug/ folder.
target_sources(declarativehost PRIVATE
    debug/qdeclarativeobserverinterface.h
    debug/qdeclarativedebugservice.h
    debug/qdeclarativedebughelper.h
    debug/qdeclarativeobserverservice.h
    debug/qdeclarativehostenvironment.h)
