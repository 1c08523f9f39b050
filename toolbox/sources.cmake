# Sources of the toolbox/ folder: the toolbox window, its toolbar and color swatch, and the code
# that creates the toolbox for an observer.
target_sources(observercore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/toolbarcolorbox.h
    ${CMAKE_CURRENT_LIST_DIR}/toolbarcolorbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/qmltoolbar.h
    ${CMAKE_CURRENT_LIST_DIR}/qmltoolbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbox.h
    ${CMAKE_CURRENT_LIST_DIR}/toolbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolboxwiring.h
    ${CMAKE_CURRENT_LIST_DIR}/toolboxwiring.cpp)
