import QtQuick 1.1

// The animation family: easing curves, rotation, smoothed and spring motion (a spring in a
// Behavior), actions inside a group that runs as a value source, a transition with actions,
// and QtQml's Connections, Binding and WorkerScript.
Rectangle {
    id: root
    width: 480
    height: 360
    color: "#f4f4f4"

    property int laps: 0
    property string status: "waiting"

    // Easing: three balls on the same path, each with its own curve.
    Rectangle {
        id: linearBall
        x: 10; y: 10; width: 20; height: 20; radius: 10
        color: "#4a90d9"
        SequentialAnimation on x {
            loops: Animation.Infinite
            NumberAnimation { to: 200; duration: 1200; easing.type: Easing.Linear }
            NumberAnimation { to: 10; duration: 1200; easing.type: Easing.Linear }
        }
    }
    Rectangle {
        x: 10; y: 40; width: 20; height: 20; radius: 10
        color: "#d94a4a"
        SequentialAnimation on x {
            loops: Animation.Infinite
            NumberAnimation { to: 200; duration: 1200; easing.type: Easing.OutBounce }
            NumberAnimation { to: 10; duration: 1200; easing.type: Easing.InOutBack; easing.overshoot: 2 }
        }
    }
    Rectangle {
        x: 10; y: 70; width: 20; height: 20; radius: 10
        color: "#4ad96b"
        SequentialAnimation on x {
            loops: Animation.Infinite
            NumberAnimation {
                to: 200; duration: 1200
                easing.type: Easing.OutElastic; easing.amplitude: 1.5; easing.period: 0.5
            }
            PauseAnimation { duration: 200 }
            NumberAnimation { to: 10; duration: 1000; easing.type: Easing.SineCurve }
        }
    }

    // RotationAnimation: the short way round from 350 to 10 degrees.
    Rectangle {
        id: needle
        x: 300; y: 20; width: 80; height: 8
        color: "#333333"
        rotation: 350
        SequentialAnimation on rotation {
            loops: Animation.Infinite
            RotationAnimation { to: 10; duration: 800; direction: RotationAnimation.Shortest }
            RotationAnimation { to: 350; duration: 800; direction: RotationAnimation.Clockwise }
        }
    }

    // SmoothedAnimation and SpringAnimation follow a moving point.
    Rectangle {
        id: leader
        x: 20; y: 140; width: 12; height: 12
        color: "#888888"
        SequentialAnimation on x {
            loops: Animation.Infinite
            PropertyAction { target: leader; property: "color"; value: "#888888" }
            NumberAnimation { to: 420; duration: 1500 }
            PropertyAction { target: leader; property: "color"; value: "#222222" }
            NumberAnimation { to: 20; duration: 1500 }
            ScriptAction { script: root.laps = root.laps + 1 }
        }
    }
    Rectangle {
        x: 20; y: 170; width: 12; height: 12
        color: "#d9a04a"
        SmoothedAnimation on x { to: leader.x; velocity: 300 }
    }
    Rectangle {
        x: leader.x; y: 200; width: 12; height: 12
        color: "#9b4ad9"
        Behavior on x { SpringAnimation { spring: 3; damping: 0.2 } }
    }

    // A state change whose transition turns the card the short way, then sets its color and
    // runs the state's script at the end.
    Rectangle {
        id: card
        x: 380; y: 250; width: 60; height: 40
        color: "#4a90d9"
        rotation: 350
        states: State {
            name: "turned"
            PropertyChanges { target: card; rotation: 10; color: "#d94a4a" }
            StateChangeScript { name: "announce"; script: cardLabel.text = "turned" }
        }
        transitions: Transition {
            SequentialAnimation {
                RotationAnimation { duration: 400; direction: RotationAnimation.Shortest }
                PropertyAction { target: card; property: "color" }
                ScriptAction { scriptName: "announce" }
            }
        }
        Timer { interval: 300; running: true; onTriggered: card.state = "turned" }
    }
    Text {
        id: cardLabel
        x: 380; y: 300
        text: "waiting"
    }

    // QtQml's own elements under QtQuick 1.1.
    Text {
        id: counter
        x: 20; y: 240
        text: "laps: " + root.laps
    }
    Text {
        id: label
        x: 20; y: 270
        text: "worker: " + root.status
    }
    Connections {
        target: root
        onLapsChanged: label.color = root.laps % 2 ? "#d94a4a" : "#333333"
    }
    Binding {
        target: counter
        property: "font.bold"
        value: true
        when: root.laps > 0
    }
    WorkerScript {
        id: worker
        source: "animationworker.js"
        onMessage: root.status = messageObject.reply
        Component.onCompleted: sendMessage({ "value": 21 })
    }
}
