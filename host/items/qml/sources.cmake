# Sources of the host's items/qml/ folder: QtQml's own elements, offered under our module.
target_sources(declarativehost PRIVATE
    items/qml/qdeclarativeforwardingparser.cpp
    items/qml/qdeclarativeforwardingparser_p.h
    items/qml/qdeclarativeqmltypes.cpp
    items/qml/qdeclarativeqmltypes_p.h
    items/qml/qdeclarativeqttype.cpp
    items/qml/qdeclarativeqttype_p.h)
# WorkerScript lives in a library of its own.
find_package(Qt5 5.15 REQUIRED COMPONENTS QmlWorkerScript)
target_link_libraries(declarativehost PRIVATE Qt5::QmlWorkerScript Qt5::QmlWorkerScriptPrivate)
