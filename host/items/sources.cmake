# The host's Qt Quick 1.1 items, one folder an element family, each listing its own sources.
set(DECLARATIVEHOST_ITEM_FAMILIES core graphics text input animation layout qml states models paths views dynamic)
foreach(_family ${DECLARATIVEHOST_ITEM_FAMILIES})
    include(items/${_family}/sources.cmake)
endforeach()
