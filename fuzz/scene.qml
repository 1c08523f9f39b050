import QtQuick 1.1

// The scene the observer harness works on: nested items to select, enter and move, a running
// animation for the speed messages, and objects that are not items.
Rectangle {
    width: 200
    height: 160
    color: "white"

    Rectangle {
        x: 10; y: 10; width: 80; height: 80
        color: "red"
        Rectangle {
            x: 10; y: 10; width: 40; height: 40
            color: "blue"
            Text { text: "inner"; color: "white" }
        }
    }
    Rectangle {
        id: mover
        x: 110; y: 10; width: 60; height: 60
        color: "green"
        Rectangle { x: 5; y: 5; width: 20; height: 20; color: "black" }
    }
    NumberAnimation {
        target: mover; property: "y"
        from: 10; to: 80; duration: 1000
        loops: -1; running: true
    }
    MouseArea { x: 0; y: 100; width: 200; height: 60 }
    QtObject { objectName: "helper" }
}
