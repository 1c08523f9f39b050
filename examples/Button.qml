import QtQuick 1.1

// A small push button: a QML-defined type, so the observer sees it as one component to enter.
// Pressed, it darkens and sinks a little; a transition eases it in and out of that state.
Rectangle {
    id: button
    property string label: "Button"
    property color tint: "#3d7edb"
    signal clicked()

    width: 120
    height: 36
    radius: 6
    color: tint
    border.width: 1
    border.color: Qt.darker(tint, 1.6)

    Text {
        id: caption
        anchors.centerIn: parent
        text: button.label
        color: "white"
        font.pixelSize: 14
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }

    states: State {
        name: "pressed"
        when: area.pressed
        PropertyChanges { target: button; color: Qt.darker(button.tint, 1.3); scale: 0.96 }
    }
    transitions: Transition {
        NumberAnimation { property: "scale"; duration: 80 }
        ColorAnimation { duration: 80 }
    }
}
