import QtQuick 1.1

// The display page: brightness and text size, with a preview that follows both.
Rectangle {
    id: page
    property string title: "Display"

    function reset() {
        brightness.value = 70
        textSize.value = 40
    }

    width: 380
    height: 316
    color: "#ecf0f1"

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 10

        Text { text: "Brightness " + Math.round(brightness.value) + "%"; color: "#2c3e50" }
        Slider { id: brightness; width: parent.width; value: 70 }
        Text { text: "Text size"; color: "#2c3e50" }
        Slider { id: textSize; width: parent.width; value: 40 }

        Rectangle {
            width: parent.width; height: 80
            color: Qt.rgba(brightness.value / 100, brightness.value / 100, brightness.value / 100, 1)
            border.color: "#95a5a6"
            Text {
                anchors.centerIn: parent
                text: "Preview"
                color: brightness.value > 50 ? "black" : "white"
                font.pixelSize: 10 + textSize.value / 5
            }
        }
    }
}
