# Suites: host_debug
# tst_goodplugin comes from host_loader.cmake.
observer_add_test(tst_observerservice SOURCES tst_observerservice.cpp)
target_compile_definitions(tst_observerservice PRIVATE
    OBSERVER_GOOD_PLUGIN="$<TARGET_FILE:tst_goodplugin>")
add_dependencies(tst_observerservice tst_goodplugin)

observer_add_test(tst_debugids SOURCES tst_debugids.cpp)

# A host that waits for its client in block mode, run by tst_hostenvironment.
add_executable(debugblockhost common/debugblockhost.cpp)
target_link_libraries(debugblockhost PRIVATE declarativehost)
set_target_properties(debugblockhost PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

observer_add_test(tst_hostenvironment SOURCES tst_hostenvironment.cpp)
target_compile_definitions(tst_hostenvironment PRIVATE
    OBSERVER_DEBUG_BLOCK_HOST="$<TARGET_FILE:debugblockhost>")
add_dependencies(tst_hostenvironment debugblockhost)
