# Suites: selecting in the live scene — the overlay shapes, the selectors, the selection tool
# (also with input from the window system) and the highlighter.

observer_add_test(tst_liveselectiontool SOURCES tst_liveselectiontool.cpp LIBS observercore)
observer_add_test(tst_liveselectiontool_x11 X11 SOURCES tst_liveselectiontool_x11.cpp
    LIBS observercore)
observer_add_test(tst_selectors SOURCES tst_selectors.cpp LIBS observercore)
observer_add_test(tst_overlays SOURCES tst_overlays.cpp LIBS observercore)
observer_add_test(tst_boundingrecthighlighter SOURCES tst_boundingrecthighlighter.cpp
    LIBS observercore)
observer_add_test(tst_liveselectiontoolrender SOURCES tst_liveselectiontoolrender.cpp
    LIBS observercore)
observer_add_test(tst_zoomedpicking SOURCES tst_zoomedpicking.cpp LIBS observercore)
# The first-hit pick against the full hit test, over random scenes.
observer_add_test(tst_contexthittest SOURCES tst_contexthittest.cpp LIBS observercore)
# What stays in the window after the overlays change, against a full repaint.
observer_add_test(tst_overlayrepaint SOURCES tst_overlayrepaint.cpp LIBS observercore)
