# Sources of the host's items/models/ folder: QtQml's list and object models, and Repeater.
target_sources(declarativehost PRIVATE
    items/models/qdeclarativemodeltypes.cpp
    items/models/qdeclarativemodeltypes_p.h
    items/models/qdeclarativemodeluser.cpp
    items/models/qdeclarativemodeluser_p.h
    items/models/qdeclarativerepeater.cpp
    items/models/qdeclarativerepeater.h)
# ListModel, VisualItemModel and the delegate model that drives Repeater live in QtQmlModels.
find_package(Qt5 5.15 REQUIRED COMPONENTS QmlModels)
target_link_libraries(declarativehost PRIVATE Qt5::QmlModels Qt5::QmlModelsPrivate)
