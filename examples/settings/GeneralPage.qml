import QtQuick 1.1

// The general page: a name to edit and two switches.
Rectangle {
    id: page
    property string title: "General"

    function reset() {
        nameInput.text = "My device"
        updates.on = true
        sync.on = false
    }

    width: 380
    height: 316
    color: "#ecf0f1"

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 14

        Text { text: "Device name"; color: "#2c3e50"; font.pixelSize: 13 }
        Rectangle {
            width: parent.width; height: 28
            color: "white"
            border.color: nameInput.activeFocus ? "#3d7edb" : "#bdc3c7"
            TextInput {
                id: nameInput
                anchors { fill: parent; margins: 6 }
                text: "My device"
                font.pixelSize: 13
            }
        }

        Row {
            spacing: 12
            Switch { id: updates; on: true }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Install updates automatically" }
        }
        Row {
            spacing: 12
            Switch { id: sync }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Sync over mobile data" }
        }
    }
}
