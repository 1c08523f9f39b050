# Suites: host_models (ListModel, VisualItemModel, Repeater and their delegates)
observer_add_test(tst_declarativerepeater SOURCES tst_declarativerepeater.cpp)
# The observer on delegates, also with input from the window system.
observer_add_test(tst_observermodels SOURCES tst_observermodels.cpp LIBS observerprivate)
observer_add_test(tst_observermodels_x11 X11 SOURCES tst_observermodels_x11.cpp LIBS observerprivate)
# VisualDataModel over each kind of model, its root index, and changes through it.
observer_add_test(tst_declarativevisualdatamodel SOURCES tst_declarativevisualdatamodel.cpp)
