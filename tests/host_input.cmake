# Suites: the input items (focus, keys, text editing, mouse areas).
observer_add_test(tst_declarativefocus SOURCES tst_declarativefocus.cpp)
observer_add_test(tst_declarativetextinput SOURCES tst_declarativetextinput.cpp)
observer_add_test(tst_declarativetextedit SOURCES tst_declarativetextedit.cpp)
observer_add_test(tst_declarativemousedrag SOURCES tst_declarativemousedrag.cpp)
