# Sources of the host's items/animation/ folder.
target_sources(declarativehost PRIVATE
    items/animation/qdeclarativeabstractanimation.cpp
    items/animation/qdeclarativeabstractanimation.h
    items/animation/qdeclarativeanimationgroup.cpp
    items/animation/qdeclarativeanimationgroup.h
    items/animation/qdeclarativeanimationtypes.cpp
    items/animation/qdeclarativeanimationtypes_p.h
    items/animation/qdeclarativecoloranimation.cpp
    items/animation/qdeclarativecoloranimation.h
    items/animation/qdeclarativenumberanimation.cpp
    items/animation/qdeclarativenumberanimation.h
    items/animation/qdeclarativeparallelanimation.cpp
    items/animation/qdeclarativeparallelanimation.h
    items/animation/qdeclarativepauseanimation.cpp
    items/animation/qdeclarativepauseanimation.h
    items/animation/qdeclarativepropertyanimation.cpp
    items/animation/qdeclarativepropertyanimation.h
    items/animation/qdeclarativepropertyanimator.cpp
    items/animation/qdeclarativepropertyanimator_p.h
    items/animation/qdeclarativesequentialanimation.cpp
    items/animation/qdeclarativesequentialanimation.h)
