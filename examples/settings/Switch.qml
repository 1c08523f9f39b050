import QtQuick 1.1

// An on/off switch: a click slides the knob over.
Rectangle {
    id: toggle
    property bool on: false

    width: 44
    height: 22
    radius: 11
    color: on ? "#27ae60" : "#bdc3c7"

    Rectangle {
        x: toggle.on ? toggle.width - width - 2 : 2
        y: 2
        width: 18; height: 18; radius: 9
        color: "white"
        Behavior on x { NumberAnimation { duration: 120 } }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: toggle.on = !toggle.on
    }
}
