import QtQuick 1.1

// The sound page, which the settings screen loads from a Component rather than by file name.
Rectangle {
    id: page
    property string title: "Sound"

    function reset() {
        volume.value = 50
        muted.on = false
    }

    width: 380
    height: 316
    color: "#ecf0f1"

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 12

        Text { text: "Volume " + Math.round(volume.value); color: muted.on ? "#95a5a6" : "#2c3e50" }
        Slider { id: volume; width: parent.width; value: 50; opacity: muted.on ? 0.4 : 1 }
        Row {
            spacing: 12
            Switch { id: muted }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Mute" }
        }
    }
}
