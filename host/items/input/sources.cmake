# Sources of the host's items/input/ folder.
target_sources(declarativehost PRIVATE
    items/input/qdeclarativeinputtypes.cpp
    items/input/qdeclarativeinputtypes_p.h
    items/input/qdeclarativemousearea.cpp
    items/input/qdeclarativemousearea.h
    items/input/qdeclarativemouseevent.cpp
    items/input/qdeclarativemouseevent.h)
