import QtQuick 1.1

// A horizontal slider from 0 to 100: drag the handle or click the groove.
Item {
    id: slider
    property real value: 50

    width: 200
    height: 24

    Rectangle {
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        height: 4; radius: 2
        color: "#bdc3c7"
        Rectangle { width: handle.x + handle.width / 2; height: parent.height; radius: 2; color: "#3d7edb" }
    }

    Rectangle {
        id: handle
        x: slider.value / 100 * (slider.width - width)
        anchors.verticalCenter: parent.verticalCenter
        width: 20; height: 20; radius: 10
        color: area.pressed ? "#2c5aa0" : "#3d7edb"
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: slider.value = Math.max(0, Math.min(100, (mouse.x - handle.width / 2) * 100 / (slider.width - handle.width)))
        onPositionChanged: if (pressed) slider.value = Math.max(0, Math.min(100, (mouse.x - handle.width / 2) * 100 / (slider.width - handle.width)))
    }
}
