import QtQuick 1.1

// States and transitions: a switch whose states move its knob with a transition and re-anchor
// a flag, a card that changes its parent, and a box whose Behavior animates each new width.
Rectangle {
    id: root
    width: 520
    height: 300
    color: "#f2f0ea"

    // A component with two states and a reversible transition between them.
    Rectangle {
        id: toggle
        x: 20; y: 20; width: 120; height: 44
        radius: 22
        color: "#c8c4bb"
        state: "off"

        Rectangle {
            id: knob
            x: 4; y: 4; width: 36; height: 36
            radius: 18
            color: "white"
        }
        Text {
            id: caption
            x: 136; y: 12
            text: "off"
            font.pixelSize: 16
        }
        MouseArea {
            anchors.fill: parent
            onClicked: toggle.state = toggle.state == "on" ? "off" : "on"
        }

        states: [
            State {
                name: "off"
                PropertyChanges { target: knob; x: 4 }
            },
            State {
                name: "on"
                PropertyChanges { target: knob; x: toggle.width - knob.width - 4 }
                PropertyChanges { target: toggle; color: "#5a9e6f" }
                PropertyChanges { target: caption; text: "on" }
                AnchorChanges { target: flag; anchors.left: undefined; anchors.right: root.right }
            }
        ]
        transitions: Transition {
            from: "off"; to: "on"; reversible: true
            ParallelAnimation {
                NumberAnimation { target: knob; property: "x"; duration: 200 }
                ColorAnimation { duration: 200 }
                AnchorAnimation { duration: 200 }
            }
        }
    }

    Rectangle {
        id: flag
        anchors.left: root.left
        anchors.bottom: root.bottom
        anchors.margins: 4
        width: 16; height: 10
        color: "#5a9e6f"
    }

    // A card that moves into the tray while the tray is open, keeping its place on screen.
    Rectangle {
        id: desk
        x: 20; y: 100; width: 220; height: 180
        color: "#e2ddd0"
        Rectangle {
            id: card
            x: 20; y: 20; width: 60; height: 40
            color: "#d9774a"
        }
    }
    Rectangle {
        id: tray
        x: 280; y: 100; width: 220; height: 180
        color: "#d0d8e2"
        rotation: 4
        Text {
            id: trayLabel
            x: 10; y: 150
            text: "tray"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tray.state = tray.state == "open" ? "" : "open"
        }
        states: State {
            name: "open"
            ParentChange { target: card; parent: tray; x: 80; y: 70 }
            StateChangeScript { script: trayLabel.text = "card in the tray" }
        }
        transitions: Transition {
            NumberAnimation { properties: "x,y"; duration: 300 }
        }
    }

    // A Behavior animates every later width.
    Rectangle {
        id: bar
        x: 280; y: 30; width: 60; height: 24
        color: "#4a7dd9"
        Behavior on width { NumberAnimation { duration: 400 } }
        MouseArea {
            anchors.fill: parent
            onClicked: bar.width = bar.width > 100 ? 60 : 200
        }
    }
}
