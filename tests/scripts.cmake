# The developer's scripts: each answers --help, and setup follows its options (against stand-ins
# for cmake and dpkg-query, so that nothing is built or installed).
add_test(NAME scripts_help COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/check_scripts.sh
                                   ${CMAKE_SOURCE_DIR})
set_tests_properties(scripts_help PROPERTIES TIMEOUT 120 LABELS scripts)
