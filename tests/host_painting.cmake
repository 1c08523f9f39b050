# Suites: the painting items (rectangles, gradients, images, border images, text), checked by
# the pixels they paint into an image.
observer_add_test(tst_painting SOURCES tst_painting.cpp)
observer_add_test(tst_text SOURCES tst_text.cpp)
# A link in rich text clicked through the window system.
observer_add_test(tst_textlink_x11 X11 SOURCES tst_textlink_x11.cpp)
