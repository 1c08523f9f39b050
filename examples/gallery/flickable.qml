import QtQuick 1.1

// Flickable: a page larger than the window, dragged and flicked in both directions; the bars
// on the right and at the bottom show where the visible part is. The tiles are MouseAreas: a
// click lights one up, a drag that starts on it scrolls the page instead.
Rectangle {
    id: root
    width: 360
    height: 300
    color: "#ecf0f1"

    Flickable {
        id: flick
        anchors { fill: parent; margins: 10 }
        contentWidth: grid.width
        contentHeight: grid.height
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds

        Grid {
            id: grid
            columns: 4
            spacing: 8

            Rectangle {
                width: 100; height: 80; radius: 6
                color: area1.pressed ? "#e67e22" : (lit ? "#34495e" : "#3498db")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "1"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area1; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area2.pressed ? "#e67e22" : (lit ? "#34495e" : "#9b59b6")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "2"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area2; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area3.pressed ? "#e67e22" : (lit ? "#34495e" : "#1abc9c")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "3"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area3; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area4.pressed ? "#e67e22" : (lit ? "#34495e" : "#e74c3c")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "4"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area4; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area5.pressed ? "#e67e22" : (lit ? "#34495e" : "#f1c40f")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "5"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area5; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area6.pressed ? "#e67e22" : (lit ? "#34495e" : "#2ecc71")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "6"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area6; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area7.pressed ? "#e67e22" : (lit ? "#34495e" : "#3498db")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "7"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area7; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area8.pressed ? "#e67e22" : (lit ? "#34495e" : "#9b59b6")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "8"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area8; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area9.pressed ? "#e67e22" : (lit ? "#34495e" : "#1abc9c")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "9"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area9; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area10.pressed ? "#e67e22" : (lit ? "#34495e" : "#e74c3c")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "10"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area10; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area11.pressed ? "#e67e22" : (lit ? "#34495e" : "#f1c40f")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "11"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area11; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area12.pressed ? "#e67e22" : (lit ? "#34495e" : "#2ecc71")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "12"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area12; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area13.pressed ? "#e67e22" : (lit ? "#34495e" : "#3498db")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "13"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area13; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area14.pressed ? "#e67e22" : (lit ? "#34495e" : "#9b59b6")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "14"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area14; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area15.pressed ? "#e67e22" : (lit ? "#34495e" : "#1abc9c")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "15"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area15; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area16.pressed ? "#e67e22" : (lit ? "#34495e" : "#e74c3c")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "16"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area16; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area17.pressed ? "#e67e22" : (lit ? "#34495e" : "#f1c40f")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "17"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area17; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
            Rectangle {
                width: 100; height: 80; radius: 6
                color: area18.pressed ? "#e67e22" : (lit ? "#34495e" : "#2ecc71")
                property bool lit: false
                Text { anchors.centerIn: parent; text: "18"; color: "white"; font.pixelSize: 18 }
                MouseArea { id: area18; anchors.fill: parent; onClicked: parent.lit = !parent.lit }
            }
        }
    }

    Rectangle {
        anchors.right: flick.right
        width: 4
        y: flick.y + flick.visibleArea.yPosition * flick.height
        height: flick.visibleArea.heightRatio * flick.height
        color: "#7f8c8d"
        opacity: flick.moving ? 0.9 : 0.4
    }

    Rectangle {
        anchors.bottom: flick.bottom
        height: 4
        x: flick.x + flick.visibleArea.xPosition * flick.width
        width: flick.visibleArea.widthRatio * flick.width
        color: "#7f8c8d"
        opacity: flick.moving ? 0.9 : 0.4
    }
}
