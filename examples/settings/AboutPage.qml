import QtQuick 1.1

// The about page: text only, its size taken from the Loader like every page.
Rectangle {
    id: page
    property string title: "About"

    width: 380
    height: 316
    color: "#ecf0f1"

    Column {
        anchors { fill: parent; margins: 16 }
        spacing: 8
        Text { text: "Settings"; font.pixelSize: 20; color: "#2c3e50" }
        Text { text: "Version 1.0"; color: "#7f8c8d" }
        Text {
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Each page of this screen is a file of its own (or a Component), made by a Loader when you pick it and destroyed when you pick another."
        }
    }
}
