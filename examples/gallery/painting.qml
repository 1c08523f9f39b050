import QtQuick 1.1

// The painting family: gradients (one of them alive), rounded and outlined rectangles, an image
// in each fill mode, border images stretched, repeated and rounded, an animated image and the
// system palette.
Rectangle {
    id: root
    width: 520
    height: 400
    color: palette.window

    SystemPalette { id: palette; colorGroup: SystemPalette.Active }

    // Gradients: plain, with a band, rounded with an outline, and one whose stop is animated.
    Rectangle {
        id: sky
        x: 10; y: 10; width: 90; height: 70
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#fa963c" }
            GradientStop { position: 1.0; color: "#6e3ca0" }
        }
    }
    Rectangle {
        x: 110; y: 10; width: 90; height: 70
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#2e7d32" }
            GradientStop { position: 0.45; color: "#a5d6a7" }
            GradientStop { position: 0.55; color: "#a5d6a7" }
            GradientStop { position: 1.0; color: "#2e7d32" }
        }
    }
    Rectangle {
        x: 210; y: 10; width: 90; height: 70
        radius: 14
        border.width: 3
        border.color: "#29335c"
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#ffffff" }
            GradientStop { position: 1.0; color: "#b0bec5" }
        }
    }
    Rectangle {
        x: 310; y: 10; width: 90; height: 70
        radius: 35
        gradient: Gradient {
            GradientStop {
                position: 0.0
                SequentialAnimation on color {
                    loops: Animation.Infinite
                    ColorAnimation { to: "#e4572e"; duration: 1500 }
                    ColorAnimation { to: "#f3a712"; duration: 1500 }
                }
            }
            GradientStop { position: 1.0; color: "#29335c" }
        }
    }
    AnimatedImage {
        id: spinner
        x: 420; y: 10; width: 48; height: 48
        source: "images/spinner.gif"
    }
    Text {
        x: 420; y: 62
        text: "frame " + (spinner.currentFrame + 1) + "/" + spinner.frameCount
        color: palette.windowText
        font.pixelSize: 11
    }

    // The same picture in every fill mode, each in a framed box of the same size.
    Item {
        id: modes
        x: 10; y: 100; width: 500; height: 130
        property variant names: ["Stretch", "PreserveAspectFit", "PreserveAspectCrop", "Tile",
                                 "TileVertically", "TileHorizontally"]

        Rectangle {
            x: 0; width: 78; height: 60; color: palette.base; border.color: palette.mid
            Image { anchors.fill: parent; anchors.margins: 1; source: "images/sunset.png"; fillMode: Image.Stretch }
        }
        Rectangle {
            x: 84; width: 78; height: 60; color: palette.base; border.color: palette.mid
            Image { anchors.fill: parent; anchors.margins: 1; source: "images/sunset.png"; fillMode: Image.PreserveAspectFit; smooth: true }
        }
        Rectangle {
            x: 168; width: 78; height: 60; color: palette.base; border.color: palette.mid
            Image { anchors.fill: parent; anchors.margins: 1; source: "images/sunset.png"; fillMode: Image.PreserveAspectCrop; clip: true }
        }
        Rectangle {
            x: 252; width: 78; height: 60; color: palette.base; border.color: palette.mid
            Image { anchors.fill: parent; anchors.margins: 1; source: "images/checker.png"; fillMode: Image.Tile }
        }
        Rectangle {
            x: 336; width: 78; height: 60; color: palette.base; border.color: palette.mid
            Image { anchors.fill: parent; anchors.margins: 1; source: "images/checker.png"; fillMode: Image.TileVertically }
        }
        Rectangle {
            x: 420; width: 78; height: 60; color: palette.base; border.color: palette.mid
            Image { anchors.fill: parent; anchors.margins: 1; source: "images/checker.png"; fillMode: Image.TileHorizontally }
        }
        Text { x: 0; y: 64; width: 78; text: modes.names[0]; font.pixelSize: 10; color: palette.windowText; wrapMode: Text.WrapAnywhere }
        Text { x: 84; y: 64; width: 78; text: modes.names[1]; font.pixelSize: 10; color: palette.windowText; wrapMode: Text.WrapAnywhere }
        Text { x: 168; y: 64; width: 78; text: modes.names[2]; font.pixelSize: 10; color: palette.windowText; wrapMode: Text.WrapAnywhere }
        Text { x: 252; y: 64; width: 78; text: modes.names[3]; font.pixelSize: 10; color: palette.windowText; wrapMode: Text.WrapAnywhere }
        Text { x: 336; y: 64; width: 78; text: modes.names[4]; font.pixelSize: 10; color: palette.windowText; wrapMode: Text.WrapAnywhere }
        Text { x: 420; y: 64; width: 78; text: modes.names[5]; font.pixelSize: 10; color: palette.windowText; wrapMode: Text.WrapAnywhere }

        // Loaded on a worker thread; the label follows its status.
        Image {
            id: late
            x: 0; y: 96; width: 48; height: 32
            source: "images/sunset.png"
            asynchronous: true
            cache: false
            sourceSize.width: 24
        }
        Text {
            anchors.left: late.right; anchors.leftMargin: 8; anchors.verticalCenter: late.verticalCenter
            text: "asynchronous, decoded " + late.sourceSize.width + " pixels wide"
                  + (late.status == Image.Ready ? ": ready" : ": loading")
            color: palette.windowText
            font.pixelSize: 11
        }
    }

    // Border images: the corners stay, the edges and the middle stretch, repeat or round.
    BorderImage {
        id: stretched
        x: 10; y: 250; width: 150; height: 60
        source: "images/panel.png"
        border { left: 8; top: 8; right: 8; bottom: 8 }
        Text { anchors.centerIn: parent; text: "Stretch"; color: "#29335c" }
    }
    BorderImage {
        x: 180; y: 250; width: 150; height: 60
        source: "images/checker.png"
        border { left: 4; top: 4; right: 4; bottom: 4 }
        horizontalTileMode: BorderImage.Repeat
        verticalTileMode: BorderImage.Repeat
        Text { anchors.centerIn: parent; text: "Repeat"; color: "#29335c" }
    }
    BorderImage {
        x: 350; y: 250; width: 150; height: 60
        source: "images/checker.png"
        border { left: 4; top: 4; right: 4; bottom: 4 }
        horizontalTileMode: BorderImage.Round
        verticalTileMode: BorderImage.Round
        Text { anchors.centerIn: parent; text: "Round"; color: "#29335c" }
    }
    // The borders and the picture from a .sci file; the width breathes.
    BorderImage {
        x: 10; y: 325; height: 60
        source: "images/panel.sci"
        SequentialAnimation on width {
            loops: Animation.Infinite
            NumberAnimation { from: 120; to: 490; duration: 2500; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 490; to: 120; duration: 2500; easing.type: Easing.InOutQuad }
        }
        Text { anchors.centerIn: parent; text: "from panel.sci"; color: "#29335c" }
    }
}
