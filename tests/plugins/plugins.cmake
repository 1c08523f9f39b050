# Test plugins for the loader: one good plugin and variants that each break one thing the loader
# checks. All are built from the same sources; the variants differ only in compile definitions.

set(OBSERVER_TEST_PLUGIN_DIR ${CMAKE_BINARY_DIR}/tests/plugins)
set(_test_plugin_sources ${CMAKE_CURRENT_LIST_DIR})

# observer_add_test_plugin(NAME [DEFINES definitions...])
function(observer_add_test_plugin name)
    cmake_parse_arguments(P "" "" "DEFINES" ${ARGN})
    add_library(${name} MODULE)
    target_sources(${name} PRIVATE
        ${_test_plugin_sources}/tst_pluginentry.cpp
        ${_test_plugin_sources}/tst_goodplugin.h
        ${_test_plugin_sources}/tst_goodplugin.cpp)
    # Headers only: a plugin must not need the host library to be vetted.
    target_include_directories(${name} PRIVATE
        $<TARGET_PROPERTY:declarativehost,INTERFACE_INCLUDE_DIRECTORIES>)
    set(_defines TST_PLUGIN_NAME="${name}")
    if(P_DEFINES)
        list(APPEND _defines TST_PLUGIN_VARIANT ${P_DEFINES})
    endif()
    target_compile_definitions(${name} PRIVATE ${_defines})
    target_link_libraries(${name} PRIVATE Qt5::Core)
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${OBSERVER_TEST_PLUGIN_DIR}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    set_property(GLOBAL APPEND PROPERTY OBSERVER_TEST_PLUGINS ${name})
endfunction()

math(EXPR _next_major "${Qt5Core_VERSION_MAJOR} + 1")
math(EXPR _next_minor "${Qt5Core_VERSION_MINOR} + 1")
math(EXPR _next_patch "${Qt5Core_VERSION_PATCH} + 1")
set(_mm "${Qt5Core_VERSION_MAJOR}.${Qt5Core_VERSION_MINOR}")

observer_add_test_plugin(tst_goodplugin)
# Compatible, though not equal: an older minor version and a newer patch release.
observer_add_test_plugin(tst_olderminorplugin
    DEFINES TST_PLUGIN_VERSION="${Qt5Core_VERSION_MAJOR}.0.0")
observer_add_test_plugin(tst_newerpatchplugin
    DEFINES TST_PLUGIN_VERSION="${_mm}.${_next_patch}")
# Refused from the file alone.
observer_add_test_plugin(tst_nosectionplugin DEFINES TST_PLUGIN_NO_SECTION)
observer_add_test_plugin(tst_malformedplugin DEFINES TST_PLUGIN_OMIT_BUILDKEY_LINE)
observer_add_test_plugin(tst_badpatternplugin DEFINES TST_PLUGIN_PATTERN="QT_PLUGIN_VERIFICATION_DATA_V2")
observer_add_test_plugin(tst_qt4plugin DEFINES TST_PLUGIN_VERSION="4.8.0")
observer_add_test_plugin(tst_othermajorplugin DEFINES TST_PLUGIN_VERSION="${_next_major}.0.0")
observer_add_test_plugin(tst_newerminorplugin
    DEFINES TST_PLUGIN_VERSION="${Qt5Core_VERSION_MAJOR}.${_next_minor}.0")
observer_add_test_plugin(tst_badversionplugin DEFINES TST_PLUGIN_VERSION="${_mm}")
observer_add_test_plugin(tst_debugmismatchplugin DEFINES TST_PLUGIN_DEBUG="true")
observer_add_test_plugin(tst_buildkeyplugin
    DEFINES TST_PLUGIN_BUILDKEY="sparc solaris g++-3 full-config")
# Refused once loaded.
observer_add_test_plugin(tst_unresolvedplugin DEFINES TST_PLUGIN_UNRESOLVED)
observer_add_test_plugin(tst_noqueryplugin DEFINES TST_PLUGIN_NO_QUERY)
observer_add_test_plugin(tst_textmismatchplugin DEFINES TST_PLUGIN_QUERY_DIFFERS)
observer_add_test_plugin(tst_noinstanceplugin DEFINES TST_PLUGIN_NO_INSTANCE)
observer_add_test_plugin(tst_nullinstanceplugin DEFINES TST_PLUGIN_INSTANCE_NULL)
observer_add_test_plugin(tst_nointerfaceplugin DEFINES TST_PLUGIN_INSTANCE_PLAIN)
