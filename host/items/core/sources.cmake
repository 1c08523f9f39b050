# Sources of the host's items/core/ folder.
target_sources(declarativehost PRIVATE
    items/core/qdeclarativecolorprovider.cpp
    items/core/qdeclarativecolorprovider_p.h
    items/core/qdeclarativecolorvaluetype.cpp
    items/core/qdeclarativecolorvaluetype_p.h
    items/core/qdeclarativeflipable.cpp
    items/core/qdeclarativeflipable.h
    items/core/qdeclarativefocuschain.cpp
    items/core/qdeclarativefocuschain_p.h
    items/core/qdeclarativefontvaluetype.cpp
    items/core/qdeclarativefontvaluetype_p.h
    items/core/qdeclarativeitem.cpp
    items/core/qdeclarativeitem.h
    items/core/qdeclarativeitem_p.h
    items/core/qdeclarativeitemkeyfilter.cpp
    items/core/qdeclarativeitemkeyfilter_p.h
    items/core/qdeclarativeitemtypes.cpp
    items/core/qdeclarativeitemtypes.h
    items/core/qdeclarativetranslate.cpp
    items/core/qdeclarativetranslate.h
    items/core/qdeclarativevaluetypeprovider.cpp
    items/core/qdeclarativevaluetypeprovider_p.h
    items/core/qdeclarativevector3dvaluetype.cpp
    items/core/qdeclarativevector3dvaluetype_p.h)
