# Suites: host_items
observer_add_test(tst_declarativeitems SOURCES tst_declarativeitems.cpp)
