# Sources of the overlays/ folder: the items the observer draws into the application's scene.
target_sources(observercore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/overlayitemtype.h
    ${CMAKE_CURRENT_LIST_DIR}/overlayitemtype.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewbounds.h
    ${CMAKE_CURRENT_LIST_DIR}/viewbounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/geometrywatch.h
    ${CMAKE_CURRENT_LIST_DIR}/geometrywatch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ancestorclip.h
    ${CMAKE_CURRENT_LIST_DIR}/ancestorclip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/deferredrefresh.h
    ${CMAKE_CURRENT_LIST_DIR}/deferredrefresh.cpp
    ${CMAKE_CURRENT_LIST_DIR}/livelayeritem.h
    ${CMAKE_CURRENT_LIST_DIR}/livelayeritem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selectionrectshape.h
    ${CMAKE_CURRENT_LIST_DIR}/selectionrectshape.cpp
    ${CMAKE_CURRENT_LIST_DIR}/marqueerect.h
    ${CMAKE_CURRENT_LIST_DIR}/marqueerect.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selectionframeset.h
    ${CMAKE_CURRENT_LIST_DIR}/selectionframeset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/boundingboxpolygonitem.h
    ${CMAKE_CURRENT_LIST_DIR}/boundingboxpolygonitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/boundingbox.h
    ${CMAKE_CURRENT_LIST_DIR}/boundingbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/boundingrecthighlighter.h
    ${CMAKE_CURRENT_LIST_DIR}/boundingrecthighlighter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/subcomponentmasklayeritem.h
    ${CMAKE_CURRENT_LIST_DIR}/subcomponentmasklayeritem.cpp)
