# Sources of the host's items/input/ folder.
target_sources(declarativehost PRIVATE
    items/input/qdeclarativedrag.cpp
    items/input/qdeclarativedrag.h
    items/input/qdeclarativefocusscope.cpp
    items/input/qdeclarativefocusscope.h
    items/input/qdeclarativeinputtypes.cpp
    items/input/qdeclarativeinputtypes_p.h
    items/input/qdeclarativekeyevent.cpp
    items/input/qdeclarativekeyevent.h
    items/input/qdeclarativekeynavigationattached.cpp
    items/input/qdeclarativekeynavigationattached.h
    items/input/qdeclarativekeysattached.cpp
    items/input/qdeclarativekeysattached.h
    items/input/qdeclarativemousearea.cpp
    items/input/qdeclarativemousearea.h
    items/input/qdeclarativemouseevent.cpp
    items/input/qdeclarativemouseevent.h)
