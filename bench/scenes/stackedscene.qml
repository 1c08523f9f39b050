import QtQuick 1.1

// The benchmark scene: `groupCount` groups of ten nested rectangles (set as a context property
// before loading), stacked over one window. Every group sits where a fixed pseudo-random sequence
// puts it, so each run builds the same scene, and a point hits the same share of the items
// however many there are.
Rectangle {
    id: root
    width: 800
    height: 600
    color: "white"

    Component {
        id: group
        Rectangle {
            width: 240; height: 180; color: "#1f3b73"
            Rectangle {
                x: 8; y: 6; width: 224; height: 168; color: "#27498c"
                Rectangle {
                    x: 8; y: 6; width: 208; height: 156; color: "#2f57a6"
                    Rectangle {
                        x: 8; y: 6; width: 192; height: 144; color: "#3a66bd"
                        Rectangle {
                            x: 8; y: 6; width: 176; height: 132; color: "#4a75c7"
                            Rectangle {
                                x: 8; y: 6; width: 160; height: 120; color: "#5c84cf"
                                Rectangle {
                                    x: 8; y: 6; width: 144; height: 108; color: "#6f93d6"
                                    Rectangle {
                                        x: 8; y: 6; width: 128; height: 96; color: "#83a2dd"
                                        Rectangle {
                                            x: 8; y: 6; width: 112; height: 84; color: "#97b2e4"
                                            Rectangle {
                                                x: 8; y: 6; width: 96; height: 72
                                                color: "#acc2ea"
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component.onCompleted: {
        // Park-Miller: the products stay exact in a JavaScript number.
        var seed = 20240601
        for (var i = 0; i < groupCount; ++i) {
            seed = (seed * 16807) % 2147483647
            var x = seed % 561
            seed = (seed * 16807) % 2147483647
            var y = seed % 421
            group.createObject(root, { "x": x, "y": y })
        }
    }
}
