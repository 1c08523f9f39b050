# Suites: host_loader
include(${CMAKE_CURRENT_LIST_DIR}/plugins/plugins.cmake)

get_property(_test_plugins GLOBAL PROPERTY OBSERVER_TEST_PLUGINS)
foreach(_suite tst_pluginloader tst_elfsectionreader)
    observer_add_test(${_suite} SOURCES ${_suite}.cpp LIBS ${CMAKE_DL_LIBS})
    target_compile_definitions(${_suite} PRIVATE
        OBSERVER_TEST_PLUGIN_DIR="${OBSERVER_TEST_PLUGIN_DIR}")
    add_dependencies(${_suite} ${_test_plugins})
endforeach()
