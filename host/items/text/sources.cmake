# Sources of the host's items/text/ folder.
target_sources(declarativehost PRIVATE
    items/text/qdeclarativetext.cpp
    items/text/qdeclarativetext.h
    items/text/qdeclarativetexttypes.cpp
    items/text/qdeclarativetexttypes_p.h)
