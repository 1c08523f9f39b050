# The icon set under ":/qml/images/" and the program that draws it.
#
# The collection and its registration are an object library whose objects go straight into every
# binary that links observercore, the plugin above all: from an archive the linker would take them
# only once some code calls registerObserverResources(), and the icons must be registered as soon
# as the library is loaded, whatever uses them.
add_library(observerresources OBJECT)
target_sources(observerresources PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/observerresources.h
    ${CMAKE_CURRENT_LIST_DIR}/observerresources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/observericons.qrc)
target_link_libraries(observerresources PRIVATE Qt5::Core)
# The oldest collection format: every Qt resource reader understands it.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/observericons.qrc PROPERTIES
    AUTORCC_OPTIONS "--format-version;1")
target_sources(observercore INTERFACE $<TARGET_OBJECTS:observerresources>)
add_dependencies(observercore observerresources)

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/iconpainter ${PROJECT_BINARY_DIR}/resources/iconpainter)
