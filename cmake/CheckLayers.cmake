# Fails when a file of one of the observer's layers includes a header of a layer above it, or of a
# layer it does not build on. The separate targets already keep most such includes from compiling
# (a target sees only its own folder and the public folders of the targets it links); this catches
# the rest, such as a header that happens to be reachable through another path.
#
#   cmake -DSOURCE_DIR=<top of the tree> -P cmake/CheckLayers.cmake
#
# Headers are told apart by file name, which is unique across the layers (the check fails when it
# is not). The runtime (host/) and the protocol (protocol/) lie below every layer and include none
# of them.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers: set SOURCE_DIR to the top of the source tree")
endif()

# The layers, and for each the layers whose headers its files may include. "observerapi" is the
# observer's public header folder, observer/include/; "observer" is the rest of the folder.
set(_allowed_overlays overlays)
set(_allowed_tools tools overlays)
set(_allowed_resources resources)
set(_allowed_observer observer observerapi tools overlays resources)
set(_allowed_observerapi observerapi)
set(_allowed_toolbox toolbox observerapi)
set(_allowed_plugin plugin observerapi toolbox)
set(_allowed_host "")
set(_allowed_protocol "")

function(_layer_of path out)
    file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${path}")
    if(_rel MATCHES "^observer/include/")
        set(${out} observerapi PARENT_SCOPE)
    else()
        string(REGEX REPLACE "/.*" "" _top "${_rel}")
        set(${out} ${_top} PARENT_SCOPE)
    endif()
endfunction()

# Which layer each header of the observer's layers belongs to. Host and protocol headers stay out
# of the map: every layer may include them.
set(_files "")
foreach(_dir overlays tools resources observer toolbox plugin host protocol)
    file(GLOB_RECURSE _found LIST_DIRECTORIES false "${SOURCE_DIR}/${_dir}/*.h"
         "${SOURCE_DIR}/${_dir}/*.cpp")
    list(APPEND _files ${_found})
endforeach()
foreach(_file IN LISTS _files)
    if(NOT _file MATCHES "\\.h$")
        continue()
    endif()
    _layer_of("${_file}" _layer)
    if(_layer STREQUAL "host" OR _layer STREQUAL "protocol")
        continue()
    endif()
    get_filename_component(_name "${_file}" NAME)
    if(DEFINED _owner_${_name} AND NOT _owner_${_name} STREQUAL _layer)
        message(FATAL_ERROR "CheckLayers: ${_name} is a header of both ${_owner_${_name}} and "
                            "${_layer}; give one of them another name")
    endif()
    set(_owner_${_name} ${_layer})
endforeach()

set(_faults 0)
foreach(_file IN LISTS _files)
    _layer_of("${_file}" _layer)
    file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(_line IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _header "${_line}")
        get_filename_component(_name "${_header}" NAME)
        if(NOT DEFINED _owner_${_name})
            continue()
        endif()
        set(_owner ${_owner_${_name}})
        if(NOT _owner IN_LIST _allowed_${_layer})
            file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
            if(_allowed_${_layer})
                list(JOIN _allowed_${_layer} ", " _may)
                set(_may "${_layer} may include only from ${_may}, host/ and protocol/")
            else()
                set(_may "${_layer} includes none of the observer's layers")
            endif()
            message(SEND_ERROR "${_rel} includes \"${_header}\" of ${_owner}: ${_may}")
            math(EXPR _faults "${_faults} + 1")
        endif()
    endforeach()
endforeach()

if(_faults GREATER 0)
    message(FATAL_ERROR "CheckLayers: ${_faults} include(s) against the direction of the layers "
                        "(see ARCHITECTURE.md)")
endif()
