# Suites: host_layout (anchors, positioners and the item properties that layout depends on)
observer_add_test(tst_declarativeanchors SOURCES tst_declarativeanchors.cpp)
observer_add_test(tst_declarativepositioners SOURCES tst_declarativepositioners.cpp)
observer_add_test(tst_declarativeitemproperties SOURCES tst_declarativeitemproperties.cpp)
# The observer on laid-out items.
observer_add_test(tst_observerlayout SOURCES tst_observerlayout.cpp LIBS observerprivate)
