# Suites: the input items (focus, keys, text editing, mouse areas).
observer_add_test(tst_declarativefocus SOURCES tst_declarativefocus.cpp)
observer_add_test(tst_declarativetextinput SOURCES tst_declarativetextinput.cpp)
observer_add_test(tst_declarativetextedit SOURCES tst_declarativetextedit.cpp)
observer_add_test(tst_declarativemousedrag SOURCES tst_declarativemousedrag.cpp)
# Real keys and clicks into a form, with and without the observer's design mode.
observer_add_test(tst_textinput_x11 X11 SOURCES tst_textinput_x11.cpp LIBS observerprivate)
