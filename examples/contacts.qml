import QtQuick 1.1

// A contacts list: a ListModel shown by a ListView in sections by first letter, with a
// highlight that slides to the current contact. Up and Down (or a click) choose a contact;
// the buttons add one and remove the current one, and the list follows at once.
Rectangle {
    id: root
    width: 320
    height: 420
    color: "#f4f4f4"

    ListModel {
        id: contacts
        ListElement { name: "Abigail Moss"; phone: "555 0142" }
        ListElement { name: "Adrian Kell"; phone: "555 0178" }
        ListElement { name: "Beatrice Lund"; phone: "555 0119" }
        ListElement { name: "Bruno Ferreira"; phone: "555 0163" }
        ListElement { name: "Camille Roux"; phone: "555 0127" }
        ListElement { name: "Carlos Vega"; phone: "555 0185" }
        ListElement { name: "Dana Whitfield"; phone: "555 0134" }
        ListElement { name: "Elena Petrova"; phone: "555 0191" }
        ListElement { name: "Farid Haddad"; phone: "555 0156" }
        ListElement { name: "Greta Holm"; phone: "555 0102" }
        ListElement { name: "Hiro Tanaka"; phone: "555 0147" }
        ListElement { name: "Ines Duarte"; phone: "555 0170" }
        ListElement { name: "Jonas Becker"; phone: "555 0113" }
        ListElement { name: "Kira Novak"; phone: "555 0188" }
        ListElement { name: "Lena Fischer"; phone: "555 0131" }
        ListElement { name: "Marco Bianchi"; phone: "555 0166" }
    }

    ListView {
        id: list
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: buttons.top }
        anchors.margins: 8
        clip: true
        focus: true
        model: contacts

        header: Text {
            width: list.width
            height: 32
            text: "Contacts"
            font.pixelSize: 18
            font.bold: true
            color: "#2c3e50"
        }
        footer: Text {
            width: list.width
            height: 24
            text: list.count + " contacts"
            font.pixelSize: 11
            color: "#7f8c8d"
            verticalAlignment: Text.AlignBottom
        }

        section.property: "name"
        section.criteria: ViewSection.FirstCharacter
        section.delegate: Rectangle {
            width: list.width
            height: 20
            color: "#dfe6e9"
            Text {
                anchors { left: parent.left; leftMargin: 6; verticalCenter: parent.verticalCenter }
                text: section
                font.bold: true
                color: "#34495e"
            }
        }

        highlight: Rectangle { color: "#a5c8f0"; radius: 4 }
        highlightMoveSpeed: 600

        delegate: Item {
            id: contact
            width: list.width
            height: 40

            Column {
                anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
                Text {
                    text: name
                    font.pixelSize: 14
                    color: contact.ListView.isCurrentItem ? "#1a3d6b" : "#2c3e50"
                }
                Text { text: phone; font.pixelSize: 11; color: "#7f8c8d" }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: list.currentIndex = index
            }
        }
    }

    Row {
        id: buttons
        anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
        spacing: 8

        Rectangle {
            width: 96; height: 28; radius: 4
            color: "#27ae60"
            Text { anchors.centerIn: parent; text: "add"; color: "white" }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    contacts.insert(list.currentIndex + 1,
                                    { name: "New Contact " + contacts.count, phone: "555 0100" })
                    list.currentIndex = list.currentIndex + 1
                }
            }
        }
        Rectangle {
            width: 96; height: 28; radius: 4
            color: "#c0392b"
            Text { anchors.centerIn: parent; text: "remove"; color: "white" }
            MouseArea {
                anchors.fill: parent
                onClicked: if (list.currentIndex >= 0) contacts.remove(list.currentIndex)
            }
        }
    }
}
