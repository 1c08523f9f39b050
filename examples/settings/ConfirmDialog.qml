import QtQuick 1.1

// A question over the whole window, answered with Yes or No; whoever made it destroys it.
Rectangle {
    id: dialog
    property string question: "Are you sure?"
    signal answered(bool yes)

    // Over its parent; on its own, a size of its own.
    width: 320
    height: 240
    anchors.fill: parent
    color: "#80000000"

    // Clicks beside the box go nowhere.
    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.centerIn: parent
        width: 260; height: 110; radius: 6
        color: "white"
        Text {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 18 }
            text: dialog.question
            font.pixelSize: 14
        }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
            spacing: 12
            Rectangle {
                width: 80; height: 28; radius: 4; color: "#c0392b"
                Text { anchors.centerIn: parent; text: "Yes"; color: "white" }
                MouseArea { anchors.fill: parent; onClicked: dialog.answered(true) }
            }
            Rectangle {
                width: 80; height: 28; radius: 4; color: "#7f8c8d"
                Text { anchors.centerIn: parent; text: "No"; color: "white" }
                MouseArea { anchors.fill: parent; onClicked: dialog.answered(false) }
            }
        }
    }
}
