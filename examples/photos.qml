import QtQuick 1.1

// A photo grid: a GridView of pictures in cells, more than the window holds, so that it
// scrolls and makes the cells' delegates as they come into sight. Arrow keys or a click choose
// a picture, the frame behind it slides there, and its title shows below.
Rectangle {
    id: root
    width: 360
    height: 400
    color: "#2d3436"

    ListModel {
        id: photos
        ListElement { title: "Harbour at dusk"; file: "sunset.png"; tint: "#e17055" }
        ListElement { title: "Tiles"; file: "checker.png"; tint: "#74b9ff" }
        ListElement { title: "Evening ridge"; file: "sunset.png"; tint: "#fdcb6e" }
        ListElement { title: "Kitchen floor"; file: "checker.png"; tint: "#55efc4" }
        ListElement { title: "Low sun"; file: "sunset.png"; tint: "#fab1a0" }
        ListElement { title: "Chessboard"; file: "checker.png"; tint: "#a29bfe" }
        ListElement { title: "Red sky"; file: "sunset.png"; tint: "#d63031" }
        ListElement { title: "Mosaic"; file: "checker.png"; tint: "#00cec9" }
        ListElement { title: "Last light"; file: "sunset.png"; tint: "#e84393" }
        ListElement { title: "Pattern"; file: "checker.png"; tint: "#0984e3" }
        ListElement { title: "Long shadows"; file: "sunset.png"; tint: "#f39c12" }
        ListElement { title: "Squares"; file: "checker.png"; tint: "#6c5ce7" }
        ListElement { title: "Glow"; file: "sunset.png"; tint: "#ff7675" }
        ListElement { title: "Grid paper"; file: "checker.png"; tint: "#81ecec" }
        ListElement { title: "Horizon"; file: "sunset.png"; tint: "#ffeaa7" }
        ListElement { title: "Floor plan"; file: "checker.png"; tint: "#b2bec3" }
        ListElement { title: "Ember"; file: "sunset.png"; tint: "#e17055" }
        ListElement { title: "Lattice"; file: "checker.png"; tint: "#74b9ff" }
        ListElement { title: "Dusk again"; file: "sunset.png"; tint: "#fdcb6e" }
        ListElement { title: "Board game"; file: "checker.png"; tint: "#55efc4" }
        ListElement { title: "Sundown"; file: "sunset.png"; tint: "#fab1a0" }
    }

    GridView {
        id: grid
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: caption.top }
        anchors.margins: 6
        clip: true
        focus: true
        cellWidth: 116
        cellHeight: 96
        model: photos

        highlight: Rectangle {
            width: grid.cellWidth
            height: grid.cellHeight
            radius: 6
            color: "#dfe6e9"
        }

        delegate: Item {
            id: cell
            width: grid.cellWidth
            height: grid.cellHeight

            Image {
                id: picture
                anchors { fill: parent; margins: 6 }
                source: "gallery/images/" + file
                fillMode: Image.PreserveAspectCrop
                clip: true
                smooth: true
            }
            Rectangle {
                anchors.fill: picture
                color: tint
                opacity: 0.35
            }
            Text {
                anchors { left: picture.left; bottom: picture.bottom; margins: 4 }
                width: picture.width - 8
                elide: Text.ElideRight
                text: title
                color: "white"
                font.pixelSize: 11
                style: Text.Outline
                styleColor: "#2d3436"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: grid.currentIndex = index
            }
        }
    }

    Text {
        id: caption
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        height: 24
        horizontalAlignment: Text.AlignHCenter
        text: grid.currentIndex >= 0
              ? (grid.currentIndex + 1) + " / " + grid.count + ": " + photos.get(grid.currentIndex).title
              : ""
        color: "#dfe6e9"
        font.pixelSize: 14
    }
}
