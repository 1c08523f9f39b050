# Suites: selecting in the live scene — the overlay shapes, the selectors, the selection tool
# (also with input from the window system) and the highlighter.

observer_add_test(tst_liveselectiontool SOURCES tst_liveselectiontool.cpp LIBS observerprivate)
observer_add_test(tst_liveselectiontool_x11 X11 SOURCES tst_liveselectiontool_x11.cpp
    LIBS observerprivate)
observer_add_test(tst_selectors SOURCES tst_selectors.cpp LIBS observerprivate)
observer_add_test(tst_overlays SOURCES tst_overlays.cpp LIBS observerprivate)
observer_add_test(tst_boundingrecthighlighter SOURCES tst_boundingrecthighlighter.cpp
    LIBS observerprivate)
observer_add_test(tst_liveselectiontoolrender SOURCES tst_liveselectiontoolrender.cpp
    LIBS observerprivate)
observer_add_test(tst_zoomedpicking SOURCES tst_zoomedpicking.cpp LIBS observerprivate)
# The first-hit pick against the full hit test, over random scenes.
observer_add_test(tst_contexthittest SOURCES tst_contexthittest.cpp LIBS observerprivate)
# What stays in the window after the overlays change, against a full repaint.
observer_add_test(tst_overlayrepaint SOURCES tst_overlayrepaint.cpp LIBS observerprivate)
