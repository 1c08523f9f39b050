import QtQuick 1.1

// The demo scene: nested components, stacked items, colours worth picking and animations that
// show what speed and pause do.
Rectangle {
    id: root
    width: 480
    height: 320
    color: "#f4f1ea"

    Text {
        id: title
        x: 20
        y: 14
        text: "Tarnwick demo"
        color: "#333333"
        font.pixelSize: 20
    }

    // Three cards stacked on top of each other.
    Rectangle {
        id: cardBack
        x: 30; y: 60; width: 150; height: 100
        radius: 8
        color: "#e4572e"
    }
    Rectangle {
        id: cardMiddle
        x: 55; y: 85; width: 150; height: 100
        radius: 8
        color: "#f3a712"
    }
    Rectangle {
        id: cardFront
        x: 80; y: 110; width: 150; height: 100
        radius: 8
        color: "#29335c"
        border.width: 2
        border.color: "#ffffff"

        Text {
            id: cardLabel
            x: 12; y: 10
            text: "front card"
            color: "#ffffff"
            font.pixelSize: 14
        }
    }

    // A panel of buttons: components inside a container.
    Rectangle {
        id: panel
        x: 280; y: 60; width: 170; height: 150
        radius: 10
        color: "#ffffff"
        border.width: 1
        border.color: "#c9c3b5"

        Button {
            id: okButton
            x: 25; y: 20
            label: "OK"
            tint: "#2e933c"
            onClicked: status.text = "OK clicked"
        }
        Button {
            id: cancelButton
            x: 25; y: 80
            label: "Cancel"
            tint: "#a23b72"
            onClicked: status.text = "Cancel clicked"
        }
    }

    // A ball that bounces along the bottom, and a square that cycles its colour.
    Rectangle {
        id: ball
        x: 20; y: 250; width: 40; height: 40
        radius: 20
        color: "#3d7edb"
    }
    SequentialAnimation {
        running: true
        loops: -1
        NumberAnimation { target: ball; property: "x"; from: 20; to: 420; duration: 2000 }
        NumberAnimation { target: ball; property: "x"; from: 420; to: 20; duration: 2000 }
    }

    Rectangle {
        id: pulse
        x: 400; y: 14; width: 60; height: 28
        radius: 4
        color: "#e4572e"
    }
    SequentialAnimation {
        running: true
        loops: -1
        ColorAnimation { target: pulse; property: "color"; from: "#e4572e"; to: "#2e933c"; duration: 1500 }
        ColorAnimation { target: pulse; property: "color"; from: "#2e933c"; to: "#e4572e"; duration: 1500 }
    }

    Text {
        id: status
        x: 280; y: 225
        text: "click a button"
        color: "#555555"
        font.pixelSize: 13
    }
}
