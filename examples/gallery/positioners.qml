import QtQuick 1.1

// Positioners: a Row with spacing and a hidden member, a Grid in three columns, a Flow that
// wraps within its width, and a Column of labels. Each cell shows its place (Positioner.index).
Rectangle {
    id: root
    width: 480
    height: 360
    color: "#f4f4f4"

    Column {
        x: 12; y: 12
        spacing: 14

        Row {
            spacing: 6
            Rectangle { width: 40; height: 30; color: "#e74c3c"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 60; height: 30; color: "#e67e22"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 40; height: 30; color: "#999999"; visible: false
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 40; height: 30; color: "#f1c40f"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "a row; one cell is hidden"
            }
        }

        Grid {
            columns: 3
            spacing: 4
            Rectangle { width: 40; height: 30; color: "#1abc9c"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 40; height: 50; color: "#2ecc71"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 40; height: 30; color: "#3498db"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 70; height: 30; color: "#9b59b6"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 40; height: 30; color: "#34495e"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
        }

        Flow {
            width: 300
            spacing: 4
            Rectangle { width: 90; height: 26; color: "#16a085"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 70; height: 26; color: "#27ae60"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 110; height: 26; color: "#2980b9"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 50; height: 26; color: "#8e44ad"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
            Rectangle { width: 80; height: 26; color: "#2c3e50"
                property int place: Positioner.index
                property bool last: Positioner.isLastItem
                Text { anchors.centerIn: parent; color: "white"; text: parent.place + (parent.last ? " last" : "") } }
        }
    }

    Column {
        anchors { right: parent.right; rightMargin: 12; top: parent.top; topMargin: 12 }
        spacing: 2
        Text { text: "Column"; font.bold: true }
        Text { text: "spacing: 2" }
        Text { text: "three lines" }
    }
}
