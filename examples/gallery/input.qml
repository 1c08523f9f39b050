import QtQuick 1.1

// Input: a form of text fields that Tab and the arrow keys walk through, a note that wraps,
// and a knob that the mouse drags within its track. Escape clears the field being edited.
Rectangle {
    id: root
    width: 520
    height: 340
    color: "#eef1f4"

    Text {
        x: 16
        y: 12
        text: "Sign up"
        font.pixelSize: 20
        font.bold: true
    }

    FocusScope {
        id: form
        x: 16
        y: 50
        width: 290
        height: 280
        focus: true

        Text { y: 6; text: "Name" }
        Rectangle {
            x: 90
            width: 200
            height: 26
            color: "white"
            border.color: name.activeFocus ? "steelblue" : "#a0a0a0"
            TextInput {
                id: name
                anchors.fill: parent
                anchors.margins: 5
                focus: true
                text: "Ada"
                selectByMouse: true
                KeyNavigation.tab: age
                KeyNavigation.down: age
                Keys.onEscapePressed: text = ""
            }
        }

        Text { y: 42; text: "Age" }
        Rectangle {
            x: 90
            y: 36
            width: 200
            height: 26
            color: age.acceptableInput ? "white" : "#ffe0e0"
            border.color: age.activeFocus ? "steelblue" : "#a0a0a0"
            TextInput {
                id: age
                anchors.fill: parent
                anchors.margins: 5
                text: "36"
                validator: IntValidator { bottom: 1; top: 150 }
                KeyNavigation.tab: password
                KeyNavigation.backtab: name
                KeyNavigation.up: name
                KeyNavigation.down: password
            }
        }

        Text { y: 78; text: "Password" }
        Rectangle {
            x: 90
            y: 72
            width: 200
            height: 26
            color: "white"
            border.color: password.activeFocus ? "steelblue" : "#a0a0a0"
            TextInput {
                id: password
                anchors.fill: parent
                anchors.margins: 5
                echoMode: TextInput.Password
                text: "secret"
                KeyNavigation.tab: code
                KeyNavigation.backtab: age
                KeyNavigation.up: age
                KeyNavigation.down: code
            }
        }

        Text { y: 114; text: "Code" }
        Rectangle {
            x: 90
            y: 108
            width: 200
            height: 26
            color: code.acceptableInput ? "white" : "#fff4d0"
            border.color: code.activeFocus ? "steelblue" : "#a0a0a0"
            TextInput {
                id: code
                anchors.fill: parent
                anchors.margins: 5
                inputMask: ">AAA-999"
                text: "QML-110"
                KeyNavigation.tab: notes
                KeyNavigation.backtab: password
                KeyNavigation.up: password
                KeyNavigation.down: notes
            }
        }

        Text { y: 150; text: "Notes" }
        Rectangle {
            x: 90
            y: 144
            width: 200
            height: 96
            color: "white"
            border.color: notes.activeFocus ? "steelblue" : "#a0a0a0"
            TextEdit {
                id: notes
                anchors.fill: parent
                anchors.margins: 5
                wrapMode: TextEdit.WordWrap
                text: "Tab and the arrow keys move between the fields; this note wraps."
                KeyNavigation.tab: name
                KeyNavigation.backtab: code
            }
        }

        Text {
            y: 252
            width: 290
            color: "#505050"
            text: "Focused: " + (name.activeFocus ? "name" : age.activeFocus ? "age"
                  : password.activeFocus ? "password" : code.activeFocus ? "code"
                  : notes.activeFocus ? "notes" : "none")
        }
    }

    Rectangle {
        id: track
        x: 330
        y: 50
        width: 170
        height: 210
        color: "white"
        border.color: "#a0a0a0"

        Rectangle {
            id: knob
            x: 10
            y: 10
            width: 44
            height: 44
            radius: 8
            color: area.drag.active ? "orange" : area.pressed ? "#5c9bd1" : "steelblue"

            MouseArea {
                id: area
                anchors.fill: parent
                drag.target: knob
                drag.axis: Drag.XandYAxis
                drag.minimumX: 0
                drag.maximumX: track.width - knob.width
                drag.minimumY: 0
                drag.maximumY: track.height - knob.height
                onDoubleClicked: { knob.x = 10; knob.y = 10 }
            }
        }
    }

    Text {
        x: 330
        y: 270
        color: "#505050"
        text: "Drag the knob around."
        font.pixelSize: 11
    }
}
