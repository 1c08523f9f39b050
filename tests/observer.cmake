# Suites: the view observer (routing, tools, design mode), its selection and picking, the editing
# context, its handling of the client's messages, and the tool interface.

observer_add_test(tst_viewobserver SOURCES tst_viewobserver.cpp LIBS observerprivate)
observer_add_test(tst_viewobserverselection SOURCES tst_viewobserverselection.cpp LIBS observerprivate)
observer_add_test(tst_viewobservercontext SOURCES tst_viewobservercontext.cpp LIBS observerprivate)
observer_add_test(tst_viewobserverprotocol SOURCES tst_viewobserverprotocol.cpp LIBS observerprivate)
observer_add_test(tst_abstractliveedittool SOURCES tst_abstractliveedittool.cpp LIBS observerprivate)
