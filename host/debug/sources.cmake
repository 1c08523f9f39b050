# Sources of the host's debug/ folder.
target_sources(declarativehost PRIVATE
    debug/qdeclarativeobserverinterface.h
    debug/qdeclarativedebugservice.h
    debug/qdeclarativedebugservice.cpp
    debug/qdeclarativedebughelper.h
    debug/qdeclarativedebughelper.cpp
    debug/qdeclarativeobserverservice.h
    debug/qdeclarativeobserverservice_p.h
    debug/qdeclarativeobserverservice.cpp
    debug/qdeclarativeobserverservicebackend_p.h
    debug/qdeclarativeobserverservicebackend.cpp
    debug/qdeclarativedebugclientwatcher_p.h
    debug/qdeclarativedebugclientwatcher.cpp
    debug/qdeclarativedebugoutbox_p.h
    debug/qdeclarativedebugoutbox.cpp
    debug/qdeclarativehostenvironment.h
    debug/qdeclarativehostenvironment.cpp
    debug/qdeclarativesyntaxcheck.h
    debug/qdeclarativesyntaxcheck.cpp)
# The host binds the debug server's port itself first, to report a port in use.
target_link_libraries(declarativehost PRIVATE Qt5::Network)
