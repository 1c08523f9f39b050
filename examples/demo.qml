import QtQuick 1.1

// The demo scene: nested components, stacked items, colours worth picking and animations that
// show what speed and pause do, laid out the way real scenes are: anchors, a column of buttons,
// a row with a text field, a button component with states and a transition, and a list of tags
// whose delegates come and go as it scrolls.
Rectangle {
    id: root
    width: 480
    height: 320
    color: "#f4f1ea"

    Text {
        id: title
        anchors { left: parent.left; top: parent.top; leftMargin: 20; topMargin: 14 }
        text: "Tarnwick demo"
        color: "#333333"
        font.pixelSize: 20
    }

    // A colour that cycles, in the top right corner.
    Rectangle {
        id: pulse
        anchors { right: parent.right; top: parent.top; rightMargin: 20; topMargin: 14 }
        width: 60
        height: 28
        radius: 4
        color: "#e4572e"
        SequentialAnimation on color {
            loops: Animation.Infinite
            ColorAnimation { to: "#2e933c"; duration: 1500 }
            ColorAnimation { to: "#e4572e"; duration: 1500 }
        }
    }

    // Three cards stacked on top of each other, each offset from the one behind it.
    Item {
        id: cards
        anchors { left: parent.left; top: title.bottom; leftMargin: 30; topMargin: 20 }
        width: 200
        height: 150

        Rectangle {
            id: cardBack
            width: 150; height: 100
            radius: 8
            color: "#e4572e"
        }
        Rectangle {
            id: cardMiddle
            anchors { left: cardBack.left; top: cardBack.top; leftMargin: 25; topMargin: 25 }
            width: 150; height: 100
            radius: 8
            color: "#f3a712"
        }
        Rectangle {
            id: cardFront
            anchors { left: cardMiddle.left; top: cardMiddle.top; leftMargin: 25; topMargin: 25 }
            width: 150; height: 100
            radius: 8
            color: "#29335c"
            border.width: 2
            border.color: "#ffffff"

            Text {
                id: cardLabel
                anchors { left: parent.left; top: parent.top; margins: 12 }
                text: "front card"
                color: "#ffffff"
                font.pixelSize: 14
            }
        }
    }

    // A panel of buttons: components inside a container, stacked by a column.
    Rectangle {
        id: panel
        anchors { right: parent.right; top: parent.top; rightMargin: 30; topMargin: 60 }
        width: 170
        height: 150
        radius: 10
        color: "#ffffff"
        border.width: 1
        border.color: "#c9c3b5"

        Column {
            id: buttons
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 20 }
            spacing: 24

            Button {
                id: okButton
                label: "OK"
                tint: "#2e933c"
                onClicked: status.text = "OK clicked" + (nameField.text ? ", " + nameField.text : "")
            }
            Button {
                id: cancelButton
                label: "Cancel"
                tint: "#a23b72"
                onClicked: status.text = "Cancel clicked"
            }
        }
    }

    // A field to type into, with its label.
    Row {
        id: nameRow
        anchors { left: panel.left; top: panel.bottom; topMargin: 10 }
        spacing: 8

        Text {
            id: nameLabel
            anchors.verticalCenter: parent.verticalCenter
            text: "Name:"
            color: "#555555"
            font.pixelSize: 13
        }
        Rectangle {
            id: nameBox
            width: 120
            height: 22
            radius: 3
            color: "#ffffff"
            border.width: 1
            border.color: nameField.activeFocus ? "#3d7edb" : "#c9c3b5"

            TextInput {
                id: nameField
                anchors { fill: parent; leftMargin: 4; rightMargin: 4; topMargin: 3 }
                font.pixelSize: 13
                maximumLength: 16
                onAccepted: okButton.clicked()
            }
        }
    }

    Text {
        id: status
        anchors { left: panel.left; top: nameRow.bottom; topMargin: 8 }
        text: "click a button"
        color: "#555555"
        font.pixelSize: 13
    }

    // A ball that bounces along the bottom.
    Rectangle {
        id: ball
        anchors { bottom: parent.bottom; bottomMargin: 30 }
        x: 20
        width: 40
        height: 40
        radius: 20
        color: "#3d7edb"
        SequentialAnimation on x {
            loops: Animation.Infinite
            NumberAnimation { from: 20; to: 420; duration: 2000 }
            NumberAnimation { from: 420; to: 20; duration: 2000 }
        }
    }

    // A row of tags under the cards, longer than its place: drag it sideways; a click makes a
    // tag current and the highlight slides to it.
    ListView {
        id: tags
        anchors { left: cards.left; top: cards.bottom; topMargin: 4 }
        width: 200
        height: 28
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        model: ["north", "east", "south", "west", "up", "down", "left", "right"]
        highlight: Rectangle { radius: 4; color: "#f3a712" }
        delegate: Item {
            width: tagText.width + 16
            height: 28
            Rectangle {
                anchors.fill: parent
                radius: 4
                color: "transparent"
                border.width: 1
                border.color: "#c9c3b5"
            }
            Text {
                id: tagText
                anchors.centerIn: parent
                text: modelData
                color: "#333333"
                font.pixelSize: 13
            }
            MouseArea {
                anchors.fill: parent
                onClicked: tags.currentIndex = index
            }
        }
    }
}
