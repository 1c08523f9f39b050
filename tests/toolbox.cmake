# Suites: the icon set, the toolbar's color swatch (offscreen, and under a real X server for the
# clipboard and drag and drop), the toolbar, the toolbox window, and the toolbox wired to an
# observer.

observer_add_test(tst_iconset SOURCES tst_iconset.cpp LIBS observerprivate observertoolbox)
target_compile_definitions(tst_iconset PRIVATE OBSERVER_PLUGIN_FILE="$<TARGET_FILE:observerplugin>")
add_dependencies(tst_iconset observerplugin)
observer_add_test(tst_qmltoolbar SOURCES tst_qmltoolbar.cpp LIBS observerprivate observertoolbox)
observer_add_test(tst_toolbarcolorbox SOURCES tst_toolbarcolorbox.cpp
    LIBS observerprivate observertoolbox)
observer_add_test(tst_toolbarcolorbox_x11 X11 SOURCES tst_toolbarcolorbox_x11.cpp
    LIBS observerprivate observertoolbox)
observer_add_test(tst_toolbox SOURCES tst_toolbox.cpp LIBS observerprivate observertoolbox)
observer_add_test(tst_toolboxobserver SOURCES tst_toolboxobserver.cpp
    LIBS observerprivate observertoolbox)
