# Sources of the host's items/text/ folder.
target_sources(declarativehost PRIVATE
    items/text/qdeclarativecursorblink.cpp
    items/text/qdeclarativecursorblink_p.h
    items/text/qdeclarativefontloader.cpp
    items/text/qdeclarativefontloader.h
    items/text/qdeclarativelineeditor.cpp
    items/text/qdeclarativelineeditor_p.h
    items/text/qdeclarativetext.cpp
    items/text/qdeclarativetext.h
    items/text/qdeclarativetext_p.h
    items/text/qdeclarativetextedit.cpp
    items/text/qdeclarativetextedit.h
    items/text/qdeclarativetextinput.cpp
    items/text/qdeclarativetextinput.h
    items/text/qdeclarativetextlayout.cpp
    items/text/qdeclarativetextlayout_p.h
    items/text/qdeclarativetexttypes.cpp
    items/text/qdeclarativetexttypes_p.h)
