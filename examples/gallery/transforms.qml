import QtQuick 1.1

// Transforms: rotation and scale about different origins, and the transform list with Rotation
// (about an axis), Scale and Translate, applied in the order listed. The faded frames show where
// each item would be without its transform.
Rectangle {
    id: root
    width: 480
    height: 360
    color: "#f4f4f4"

    Row {
        x: 30; y: 40
        spacing: 50

        Item {
            width: 80; height: 50
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#cccccc" }
            Rectangle {
                anchors.fill: parent
                color: "#3498db"; opacity: 0.8
                rotation: 30
                Text { anchors.centerIn: parent; text: "rotation"; color: "white" }
            }
        }
        Item {
            width: 80; height: 50
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#cccccc" }
            Rectangle {
                anchors.fill: parent
                color: "#e67e22"; opacity: 0.8
                scale: 1.4
                transformOrigin: Item.TopLeft
                Text { anchors.centerIn: parent; text: "scale"; color: "white" }
            }
        }
        Item {
            width: 80; height: 50
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#cccccc" }
            Rectangle {
                anchors.fill: parent
                color: "#9b59b6"; opacity: 0.8
                rotation: -20
                transformOrigin: Item.BottomRight
                Text { anchors.centerIn: parent; text: "origin"; color: "white" }
            }
        }
    }

    Row {
        x: 30; y: 190
        spacing: 50

        Item {
            width: 80; height: 80
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#cccccc" }
            Rectangle {
                anchors.fill: parent
                color: "#1abc9c"
                transform: Rotation { origin.x: 40; origin.y: 40; axis { x: 0; y: 1; z: 0 } angle: 50 }
                Text { anchors.centerIn: parent; text: "axis y"; color: "white" }
            }
        }
        Item {
            width: 80; height: 80
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#cccccc" }
            Rectangle {
                anchors.fill: parent
                color: "#e74c3c"
                transform: [
                    Scale { origin.x: 40; origin.y: 40; xScale: 1.2; yScale: 0.6 },
                    Translate { x: 10; y: 20 }
                ]
                Text { anchors.centerIn: parent; text: "moved"; color: "white" }
            }
        }
        Item {
            width: 80; height: 80
            Rectangle { anchors.fill: parent; color: "transparent"; border.color: "#cccccc" }
            Rectangle {
                id: spinner
                anchors.fill: parent
                color: "#34495e"
                transform: Rotation {
                    origin.x: 40; origin.y: 40
                    NumberAnimation on angle { from: 0; to: 360; duration: 4000; loops: Animation.Infinite }
                }
                Text { anchors.centerIn: parent; text: "spinning"; color: "white" }
            }
        }
    }
}
