import QtQuick 1.1

// The animated-selection scene: 1,000 tiles in 25 rows of 40, each a rectangle with a label
// strip, as a photo grid or a board of cards has them. The benchmark moves some of them a
// pixel each way on every frame, as an animation would.
Rectangle {
    id: root
    width: 800
    height: 600
    color: "white"

    Component {
        id: tile
        Rectangle {
            width: 18; height: 22; color: "#5c84cf"
            Rectangle { x: 2; y: 16; width: 14; height: 4; color: "#acc2ea" }
        }
    }

    Component.onCompleted: {
        for (var i = 0; i < 1000; ++i)
            tile.createObject(root, { "x": (i % 40) * 20, "y": Math.floor(i / 40) * 24 })
    }
}
