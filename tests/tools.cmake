# Suites: the zoom tool, the color picker, the subcomponent editor and its mask, and live
# object editing through the client's messages.

observer_add_test(tst_liveediting SOURCES tst_liveediting.cpp LIBS observerprivate)
observer_add_test(tst_subcomponentmasklayeritem SOURCES tst_subcomponentmasklayeritem.cpp
    LIBS observerprivate)
observer_add_test(tst_subcomponenteditortool SOURCES tst_subcomponenteditortool.cpp
    LIBS observerprivate)
observer_add_test(tst_colorpickertool SOURCES tst_colorpickertool.cpp LIBS observerprivate)
observer_add_test(tst_zoomtool SOURCES tst_zoomtool.cpp LIBS observerprivate)
observer_add_test(tst_zoomtool_x11 X11 SOURCES tst_zoomtool_x11.cpp LIBS observerprivate)
observer_add_test(tst_subcomponenteditortool_x11 X11
    SOURCES tst_subcomponenteditortool_x11.cpp LIBS observerprivate)
