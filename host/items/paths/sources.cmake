# Sources of the host's items/paths/ folder: Path and its elements.
target_sources(declarativehost PRIVATE
    items/paths/qdeclarativecurve.cpp
    items/paths/qdeclarativecurve.h
    items/paths/qdeclarativepath.cpp
    items/paths/qdeclarativepath.h
    items/paths/qdeclarativepathattribute.cpp
    items/paths/qdeclarativepathattribute.h
    items/paths/qdeclarativepathcubic.cpp
    items/paths/qdeclarativepathcubic.h
    items/paths/qdeclarativepathelement.cpp
    items/paths/qdeclarativepathelement.h
    items/paths/qdeclarativepathline.cpp
    items/paths/qdeclarativepathline.h
    items/paths/qdeclarativepathpercent.cpp
    items/paths/qdeclarativepathpercent.h
    items/paths/qdeclarativepathquad.cpp
    items/paths/qdeclarativepathquad.h
    items/paths/qdeclarativepathtypes.cpp
    items/paths/qdeclarativepathtypes_p.h)
