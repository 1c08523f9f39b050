# Suites: host_items
observer_add_test(tst_declarativeitems SOURCES tst_declarativeitems.cpp fixtures/items/items.qrc)
observer_add_test(tst_declarativeview SOURCES tst_declarativeview.cpp LIBS Qt5::Network)
# These two step Qt's animation clock by hand (QtCore private).
observer_add_test(tst_declarativeanimation SOURCES tst_declarativeanimation.cpp
                  LIBS Qt5::CorePrivate)
observer_add_test(tst_animationslowdown SOURCES tst_animationslowdown.cpp LIBS Qt5::CorePrivate)
observer_add_test(tst_moreanimations SOURCES tst_moreanimations.cpp
                  LIBS Qt5::CorePrivate)
# Flipable: its side for each transform, following an animation on a manual clock.
observer_add_test(tst_declarativeflipable SOURCES tst_declarativeflipable.cpp
                  LIBS Qt5::CorePrivate)
