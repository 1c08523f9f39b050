import QtQuick 1.1

// PathView: a cover flow of album cards along a curve. The cards grow and come forward towards
// the middle (PathAttribute), bunch up at the sides (PathPercent), and follow a drag or a flick
// until one stands in the middle; the arrow keys and a click move to the next or picked card,
// and a click on the card in the middle flips it over (Flipable).
Rectangle {
    id: root
    width: 480
    height: 360
    color: "#222831"

    ListModel {
        id: albums
        ListElement { title: "Blue Hour"; tint: "#4a90d9" }
        ListElement { title: "Ember"; tint: "#e67e22" }
        ListElement { title: "Moss"; tint: "#27ae60" }
        ListElement { title: "Violet"; tint: "#8e44ad" }
        ListElement { title: "Sand"; tint: "#d4ac0d" }
        ListElement { title: "Rust"; tint: "#c0392b" }
        ListElement { title: "Slate"; tint: "#5d6d7e" }
        ListElement { title: "Lagoon"; tint: "#16a085" }
    }

    PathView {
        id: flow
        anchors.fill: parent
        focus: true
        model: albums
        pathItemCount: 7
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        dragMargin: 60
        Keys.onLeftPressed: decrementCurrentIndex()
        Keys.onRightPressed: incrementCurrentIndex()

        // Each card is a Flipable: a click on the card in the middle turns it over to show its
        // back, a click on another card brings that one to the middle.
        delegate: Flipable {
            id: card
            property bool flipped: false
            width: 110
            height: 110
            scale: PathView.cardScale
            opacity: PathView.cardOpacity
            z: PathView.cardZ

            front: Rectangle {
                anchors.fill: parent
                radius: 6
                color: tint
                border.color: card.PathView.isCurrentItem ? "white" : "transparent"
                border.width: 3
                Text {
                    anchors.centerIn: parent
                    text: title
                    color: "white"
                    font.pixelSize: 16
                    font.bold: true
                }
            }
            back: Rectangle {
                anchors.fill: parent
                radius: 6
                color: "#eeeeee"
                border.color: tint
                border.width: 3
                Text {
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    text: title + "\n" + (index + 5) + " tracks"
                    color: "#222831"
                    font.pixelSize: 14
                }
            }
            transform: Rotation {
                origin.x: 55
                origin.y: 55
                axis { x: 0; y: 1; z: 0 }
                angle: card.flipped ? 180 : 0
                Behavior on angle { NumberAnimation { duration: 400 } }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (card.PathView.isCurrentItem)
                        card.flipped = !card.flipped;
                    else
                        flow.currentIndex = index;
                }
            }
        }

        path: Path {
            startX: -40
            startY: 150
            PathAttribute { name: "cardScale"; value: 0.5 }
            PathAttribute { name: "cardOpacity"; value: 0.4 }
            PathAttribute { name: "cardZ"; value: 0 }
            PathQuad { x: 240; y: 190; controlX: 100; controlY: 190 }
            PathPercent { value: 0.5 }
            PathAttribute { name: "cardScale"; value: 1.2 }
            PathAttribute { name: "cardOpacity"; value: 1 }
            PathAttribute { name: "cardZ"; value: 10 }
            PathQuad { x: 520; y: 150; controlX: 380; controlY: 190 }
        }
    }

    Text {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        text: albums.get(flow.currentIndex).title + "  (" + (flow.currentIndex + 1) + " of " + flow.count + ")"
        color: "#eeeeee"
        font.pixelSize: 18
    }
}
