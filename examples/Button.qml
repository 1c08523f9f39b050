import QtQuick 1.1

// A small push button: a QML-defined type, so the observer sees it as one component to enter.
Rectangle {
    id: button
    property string label: "Button"
    property color tint: "#3d7edb"
    signal clicked()

    width: 120
    height: 36
    radius: 6
    color: area.pressed ? Qt.darker(tint, 1.3) : tint
    border.width: 1
    border.color: Qt.darker(tint, 1.6)

    Text {
        id: caption
        x: (button.width - width) / 2
        y: (button.height - height) / 2
        text: button.label
        color: "white"
        font.pixelSize: 14
    }

    MouseArea {
        id: area
        width: button.width
        height: button.height
        onClicked: button.clicked()
    }
}
