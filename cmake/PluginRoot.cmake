# Builds the plugin root that our hosts hand to Qt as its only library path.
#
# Qt's own plugin folder holds more QML debugging plugins than the three we use, and Qt would load
# whatever it finds there. So the hosts never see that folder: our root links every other plugin
# folder of Qt's (platforms, imageformats, ...) and has a qmltooling/ of its own holding exactly the
# debug server, the TCP transport and the engine debugger, beside our observer plugin.

get_target_property(_qmake Qt5::qmake IMPORTED_LOCATION)
execute_process(COMMAND ${_qmake} -query QT_INSTALL_PLUGINS
                OUTPUT_VARIABLE QT_PLUGIN_DIR OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_DIRECTORY "${QT_PLUGIN_DIR}")
    message(FATAL_ERROR "Qt's plugin folder not found (qmake said '${QT_PLUGIN_DIR}')")
endif()

set(OBSERVER_QT_DEBUG_PLUGINS qmldbg_server qmldbg_tcp qmldbg_debugger)
foreach(_p IN LISTS OBSERVER_QT_DEBUG_PLUGINS)
    if(NOT EXISTS "${QT_PLUGIN_DIR}/qmltooling/lib${_p}.so")
        message(FATAL_ERROR "lib${_p}.so is missing from ${QT_PLUGIN_DIR}/qmltooling "
                            "(install qt5-qmltooling-plugins)")
    endif()
endforeach()

file(GLOB _qt_plugin_folders LIST_DIRECTORIES true RELATIVE "${QT_PLUGIN_DIR}" "${QT_PLUGIN_DIR}/*")
set(OBSERVER_QT_PLUGIN_FOLDERS "")
foreach(_f IN LISTS _qt_plugin_folders)
    if(IS_DIRECTORY "${QT_PLUGIN_DIR}/${_f}" AND NOT _f STREQUAL "qmltooling")
        list(APPEND OBSERVER_QT_PLUGIN_FOLDERS ${_f})
    endif()
endforeach()

function(observer_make_plugin_root root)
    file(MAKE_DIRECTORY "${root}/qmltooling")
    foreach(_f IN LISTS OBSERVER_QT_PLUGIN_FOLDERS)
        if(NOT EXISTS "${root}/${_f}")
            file(CREATE_LINK "${QT_PLUGIN_DIR}/${_f}" "${root}/${_f}" SYMBOLIC)
        endif()
    endforeach()
    foreach(_p IN LISTS OBSERVER_QT_DEBUG_PLUGINS)
        if(NOT EXISTS "${root}/qmltooling/lib${_p}.so")
            file(CREATE_LINK "${QT_PLUGIN_DIR}/qmltooling/lib${_p}.so"
                 "${root}/qmltooling/lib${_p}.so" SYMBOLIC)
        endif()
    endforeach()
endfunction()

observer_make_plugin_root("${OBSERVER_PLUGIN_ROOT}")

# The install tree gets the same root beside the installed libdeclarativehost.so. The links are
# made at install time (DESTDIR honoured); dietlibc's diet front end is shipped beside the plugin.
set(OBSERVER_INSTALL_PLUGIN_ROOT "${CMAKE_INSTALL_LIBDIR}/${OBSERVER_PLUGIN_ROOT_NAME}")
install(CODE "
    set(QT_PLUGIN_DIR \"${QT_PLUGIN_DIR}\")
    set(OBSERVER_QT_PLUGIN_FOLDERS \"${OBSERVER_QT_PLUGIN_FOLDERS}\")
    set(OBSERVER_QT_DEBUG_PLUGINS \"${OBSERVER_QT_DEBUG_PLUGINS}\")
    set(_root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${OBSERVER_INSTALL_PLUGIN_ROOT}\")
    message(STATUS \"Plugin root: \${_root}\")
    file(MAKE_DIRECTORY \"\${_root}/qmltooling\")
    foreach(_f IN LISTS OBSERVER_QT_PLUGIN_FOLDERS)
        if(NOT EXISTS \"\${_root}/\${_f}\")
            file(CREATE_LINK \"\${QT_PLUGIN_DIR}/\${_f}\" \"\${_root}/\${_f}\" SYMBOLIC)
        endif()
    endforeach()
    foreach(_p IN LISTS OBSERVER_QT_DEBUG_PLUGINS)
        if(NOT EXISTS \"\${_root}/qmltooling/lib\${_p}.so\")
            file(CREATE_LINK \"\${QT_PLUGIN_DIR}/qmltooling/lib\${_p}.so\"
                 \"\${_root}/qmltooling/lib\${_p}.so\" SYMBOLIC)
        endif()
    endforeach()
")

find_program(OBSERVER_DIET diet PATHS /usr/bin /usr/lib/diet/bin NO_DEFAULT_PATH)
if(OBSERVER_DIET)
    # /usr/bin/diet is a chain of links: ship the program itself.
    file(REAL_PATH ${OBSERVER_DIET} _diet_program)
    install(PROGRAMS ${_diet_program} DESTINATION ${OBSERVER_INSTALL_PLUGIN_ROOT}/qmltooling
            RENAME diet)
else()
    message(WARNING "dietlibc's diet front end was not found (install dietlibc-dev); "
                    "the install tree will lack it")
endif()
