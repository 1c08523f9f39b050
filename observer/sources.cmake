# Sources of the observer/ folder: the view observer, its private half and the protocol handler.
target_sources(observercore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/contexthittest.h
    ${CMAKE_CURRENT_LIST_DIR}/contexthittest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/detachwatch.h
    ${CMAKE_CURRENT_LIST_DIR}/detachwatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qdeclarativeviewobserver.h
    ${CMAKE_CURRENT_LIST_DIR}/qdeclarativeviewobserver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qdeclarativeviewobserver_p.h
    ${CMAKE_CURRENT_LIST_DIR}/qdeclarativeviewobserver_p.cpp)
