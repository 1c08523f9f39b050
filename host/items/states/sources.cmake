# Sources of the host's items/states/ folder.
target_sources(declarativehost PRIVATE
    items/states/qdeclarativebehavior.cpp
    items/states/qdeclarativebehavior_p.h
    items/states/qdeclarativeparentchange.cpp
    items/states/qdeclarativeparentchange.h
    items/states/qdeclarativepropertychanges.cpp
    items/states/qdeclarativepropertychanges.h
    items/states/qdeclarativepropertychanges_p.h
    items/states/qdeclarativereplacesignalhandler.cpp
    items/states/qdeclarativereplacesignalhandler_p.h
    items/states/qdeclarativestate.cpp
    items/states/qdeclarativestate.h
    items/states/qdeclarativestate_p.h
    items/states/qdeclarativestateaction.cpp
    items/states/qdeclarativestateaction_p.h
    items/states/qdeclarativestatechangescript.cpp
    items/states/qdeclarativestatechangescript.h
    items/states/qdeclarativestategroup.cpp
    items/states/qdeclarativestategroup.h
    items/states/qdeclarativestateoperation.cpp
    items/states/qdeclarativestateoperation.h
    items/states/qdeclarativestatetypes.cpp
    items/states/qdeclarativestatetypes_p.h
    items/states/qdeclarativetransition.cpp
    items/states/qdeclarativetransition.h
    items/states/qdeclarativetransitionmanager.cpp
    items/states/qdeclarativetransitionmanager_p.h)
