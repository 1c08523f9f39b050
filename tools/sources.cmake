# Sources of the tools/ folder: the tool interface and the edit tools.
target_sources(observercore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/abstractliveedittool.h
    ${CMAKE_CURRENT_LIST_DIR}/abstractliveedittool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edittoolhost.h
    ${CMAKE_CURRENT_LIST_DIR}/edittoolhost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/selectmode.h
    ${CMAKE_CURRENT_LIST_DIR}/clickselector.h
    ${CMAKE_CURRENT_LIST_DIR}/clickselector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/marqueeselector.h
    ${CMAKE_CURRENT_LIST_DIR}/marqueeselector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/liveselectiontool.h
    ${CMAKE_CURRENT_LIST_DIR}/liveselectiontool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/zoomtool.h
    ${CMAKE_CURRENT_LIST_DIR}/zoomtool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colorpickertool.h
    ${CMAKE_CURRENT_LIST_DIR}/colorpickertool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/delegateboundary.h
    ${CMAKE_CURRENT_LIST_DIR}/delegateboundary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/subcomponenteditortool.h
    ${CMAKE_CURRENT_LIST_DIR}/subcomponenteditortool.cpp)
