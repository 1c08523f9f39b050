import QtQuick 1.1

// Anchors: a header and a footer tied to the window's edges, a side bar between them, content
// filling the rest with margins, a badge centred on a card, labels on a shared baseline.
// Resize the window: everything follows.
Rectangle {
    id: root
    width: 480
    height: 360
    color: "#f4f4f4"

    Rectangle {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 40
        color: "#34495e"
        Text {
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: "Anchors"
            color: "white"
            font.pixelSize: 18
        }
    }

    Rectangle {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 28
        color: "#bdc3c7"
        Text {
            id: status
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            text: root.width + " x " + root.height
        }
        Text {
            anchors { right: status.left; rightMargin: 8; baseline: status.baseline }
            text: "size:"
            color: "#555555"
            font.pixelSize: 10
        }
    }

    Rectangle {
        id: sidebar
        anchors { left: parent.left; top: header.bottom; bottom: footer.top }
        width: 110
        color: "#dfe6e9"
        Rectangle {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 }
            width: parent.width - 20; height: 24; radius: 4
            color: "#74b9ff"
        }
        Rectangle {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            anchors.bottomMargin: 10
            width: parent.width - 20; height: 24; radius: 4
            color: "#a29bfe"
        }
    }

    Rectangle {
        id: content
        anchors { left: sidebar.right; right: parent.right; top: header.bottom; bottom: footer.top }
        anchors.margins: 12
        color: "white"
        border.color: "#b2bec3"

        Rectangle {
            id: card
            anchors.fill: parent
            anchors.margins: 24
            anchors.rightMargin: parent.width / 2
            color: "#ffeaa7"
            Rectangle {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -10
                width: 48; height: 48; radius: 24
                color: "#e17055"
            }
        }
        Rectangle {
            anchors { left: card.right; leftMargin: 12; right: parent.right; rightMargin: 24 }
            anchors { top: card.top; bottom: card.verticalCenter }
            color: "#55efc4"
        }
        Rectangle {
            anchors { left: card.right; leftMargin: 12; right: parent.right; rightMargin: 24 }
            anchors { top: card.verticalCenter; topMargin: 8; bottom: card.bottom }
            color: "#81ecec"
        }
    }
}
