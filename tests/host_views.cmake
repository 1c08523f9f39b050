# Suites: host_views (Flickable: dragging, flicking, bounds, and the observer over it)
observer_add_test(tst_declarativeflickable SOURCES tst_declarativeflickable.cpp
                  LIBS Qt5::CorePrivate)
# The observer over a scrolled Flickable.
observer_add_test(tst_observerflickable SOURCES tst_observerflickable.cpp LIBS observerprivate)
# Dragging the content with the real pointer under X.
observer_add_test(tst_flickable_x11 X11 SOURCES tst_flickable_x11.cpp)
# ListView: delegates for the rows in sight, model edits, the current row, keys, the highlight.
observer_add_test(tst_declarativelistview SOURCES tst_declarativelistview.cpp
                  LIBS Qt5::CorePrivate)
# A ListView drag-flicked with the real pointer under X.
observer_add_test(tst_listview_x11 X11 SOURCES tst_listview_x11.cpp)
# Path and PathView: delegates along paths, the current index, model edits, drags and flicks.
observer_add_test(tst_declarativepathview SOURCES tst_declarativepathview.cpp
                  LIBS Qt5::CorePrivate)
# Dragging a PathView with the real pointer under X.
observer_add_test(tst_pathview_x11 X11 SOURCES tst_pathview_x11.cpp)
# GridView: cells in sight for both flows, model edits, keys, the highlight.
observer_add_test(tst_declarativegridview SOURCES tst_declarativegridview.cpp
                  LIBS Qt5::CorePrivate)
