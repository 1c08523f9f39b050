import QtQuick 1.1
import "settings"

// A settings screen whose pages a Loader switches: picking a page in the side bar loads its
// file and destroys the page shown before. A page without a file of its own comes from a
// Component in this file. "Reset" asks first, in a dialog made with createObject() and gone
// with destroy().
Rectangle {
    id: root
    width: 520
    height: 360
    color: "#ecf0f1"

    property int current: 0

    // A page with a file is loaded from it; the others come from a Component of this file.
    function showPage() {
        var file = pages.get(current).file
        if (file == "")
            page.sourceComponent = soundPage
        else
            page.source = file
    }
    onCurrentChanged: showPage()
    Component.onCompleted: showPage()

    ListModel {
        id: pages
        ListElement { title: "General"; file: "settings/GeneralPage.qml" }
        ListElement { title: "Display"; file: "settings/DisplayPage.qml" }
        ListElement { title: "Sound"; file: "" }
        ListElement { title: "About"; file: "settings/AboutPage.qml" }
    }

    Component {
        id: soundPage
        SoundPage { }
    }

    Component {
        id: confirmation
        ConfirmDialog { }
    }

    Rectangle {
        id: sidebar
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: 140
        color: "#2c3e50"

        Column {
            anchors { fill: parent; topMargin: 12 }
            spacing: 2
            Repeater {
                model: pages
                Rectangle {
                    width: sidebar.width; height: 36
                    color: index == root.current ? "#3d7edb" : (entryArea.containsMouse ? "#34495e" : "transparent")
                    Text {
                        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                        text: title
                        color: "white"
                        font.pixelSize: 14
                    }
                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.current = index
                    }
                }
            }
        }
    }

    Rectangle {
        id: header
        anchors { left: sidebar.right; right: parent.right; top: parent.top }
        height: 44
        color: "white"
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: pages.get(root.current).title
            font.pixelSize: 18
            color: "#2c3e50"
        }
        Button {
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 80; height: 28
            label: "Reset"
            tint: "#c0392b"
            onClicked: {
                var dialog = confirmation.createObject(root, { question: "Reset every setting?" })
                dialog.answered.connect(function (yes) {
                    if (yes && page.item && page.item.reset)
                        page.item.reset()
                    dialog.destroy()
                })
            }
        }
    }

    // Anchored, so each page gets the room between the side bar and the window's edges.
    Loader {
        id: page
        anchors { left: sidebar.right; right: parent.right; top: header.bottom; bottom: parent.bottom }
        onLoaded: status.text = "loaded " + pages.get(root.current).title
    }

    Text {
        id: status
        anchors { right: parent.right; bottom: parent.bottom; margins: 6 }
        color: "#7f8c8d"
        font.pixelSize: 10
    }
}
