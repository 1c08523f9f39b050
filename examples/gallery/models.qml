import QtQuick 1.1

// Models: a ListModel of colours shown by a Repeater in a Grid; clicking a cell removes it, the
// buttons below add, move and recolour cells, and a Repeater over a plain number counts them.
Rectangle {
    id: root
    width: 480
    height: 360
    color: "#f4f4f4"

    ListModel {
        id: swatches
        ListElement { name: "red"; shade: "#e74c3c" }
        ListElement { name: "orange"; shade: "#e67e22" }
        ListElement { name: "yellow"; shade: "#f1c40f" }
        ListElement { name: "green"; shade: "#2ecc71" }
        ListElement { name: "blue"; shade: "#3498db" }
        ListElement { name: "purple"; shade: "#9b59b6" }
    }

    Column {
        x: 12; y: 12
        spacing: 12

        Grid {
            columns: 4
            spacing: 6
            Repeater {
                model: swatches
                Rectangle {
                    width: 100; height: 48
                    color: shade
                    Text { anchors.centerIn: parent; color: "white"; text: index + " " + name }
                    MouseArea { anchors.fill: parent; onClicked: swatches.remove(index) }
                }
            }
        }

        Row {
            spacing: 6
            Repeater {
                model: ["add", "move", "recolour"]
                Rectangle {
                    width: 90; height: 30; radius: 4
                    color: "#34495e"
                    Text { anchors.centerIn: parent; color: "white"; text: modelData }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (modelData == "add")
                                swatches.append({ name: "grey", shade: "#7f8c8d" })
                            else if (modelData == "move" && swatches.count > 1)
                                swatches.move(0, swatches.count - 1, 1)
                            else if (swatches.count > 0)
                                swatches.setProperty(0, "shade", "#1abc9c")
                        }
                    }
                }
            }
        }

        Row {
            spacing: 4
            Repeater {
                model: swatches.count
                Rectangle { width: 16; height: 16; radius: 8; color: "#95a5a6" }
            }
        }
    }
}
