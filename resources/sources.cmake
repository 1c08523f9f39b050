# The icon set under ":/qml/images/", compiled into observercore, and the program that draws it.
target_sources(observercore PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/observerresources.h
    ${CMAKE_CURRENT_LIST_DIR}/observerresources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/observericons.qrc)
# The oldest collection format: every Qt resource reader understands it.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/observericons.qrc PROPERTIES
    AUTORCC_OPTIONS "--format-version;1")

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/iconpainter ${PROJECT_BINARY_DIR}/resources/iconpainter)
