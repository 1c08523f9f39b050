import QtQuick 1.1

// The text family: wrapping, eliding, alignment in a box, styles, rich and styled text with a
// link, line heights, a line limit, the font group and a font found by FontLoader.
Rectangle {
    id: root
    width: 520
    height: 450
    color: "#fbfaf7"

    property string sample: "The quick brown fox jumps over the lazy dog, then naps in the sun."
    property string lastLink: "none yet"

    FontLoader { id: serif; name: "DejaVu Serif" }

    // Wrap modes side by side in columns of the same width.
    Text {
        id: wrapTitle
        x: 10; y: 8
        text: "wrapMode"
        font.bold: true
    }
    Rectangle {
        id: wordBox
        x: 10; y: 28; width: 150; height: wordWrap.paintedHeight + 8
        color: "transparent"; border.color: "#cccccc"
        Text { id: wordWrap; x: 4; y: 4; width: 142; text: root.sample; wrapMode: Text.WordWrap }
    }
    Rectangle {
        x: 180; y: 28; width: 150; height: wrapJustify.paintedHeight + 8
        color: "transparent"; border.color: "#cccccc"
        Text {
            id: wrapJustify
            x: 4; y: 4; width: 142
            text: root.sample
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignJustify
        }
    }
    Rectangle {
        id: limitedBox
        x: 350; y: 28; width: 160; height: limited.paintedHeight + 8
        color: "transparent"; border.color: "#cccccc"
        Text {
            id: limited
            x: 4; y: 4; width: 152
            text: root.sample + " " + root.sample
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    Text {
        x: 354; anchors.top: limitedBox.bottom; anchors.topMargin: 4
        text: "two lines shown, truncated: " + limited.truncated
        font.pixelSize: 10
        color: "#666666"
    }

    // Elide modes on one long line.
    Text {
        id: elideTitle
        x: 10; y: 150
        text: "elide"
        font.bold: true
    }
    Text { x: 10; y: 170; width: 160; text: "Left: " + root.sample; elide: Text.ElideLeft }
    Text { x: 180; y: 170; width: 160; text: "Middle: " + root.sample; elide: Text.ElideMiddle }
    Text { x: 350; y: 170; width: 160; text: "Right: " + root.sample; elide: Text.ElideRight }

    // Alignment inside a fixed box.
    Rectangle {
        id: alignBox
        x: 10; y: 200; width: 240; height: 80
        color: "#eef3f8"; border.color: "#9fb3c8"
        Text { anchors.fill: parent; anchors.margins: 4; text: "top left" }
        Text {
            anchors.fill: parent; anchors.margins: 4; text: "centre"
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
        Text {
            anchors.fill: parent; anchors.margins: 4; text: "bottom right"
            horizontalAlignment: Text.AlignRight; verticalAlignment: Text.AlignBottom
        }
    }

    // Styles.
    Rectangle {
        x: 270; y: 200; width: 240; height: 80
        color: "#5d6d7e"
        Text {
            x: 10; y: 8
            text: "Outline"; font.pixelSize: 22; color: "white"
            style: Text.Outline; styleColor: "#1b2631"
        }
        Text {
            x: 120; y: 8
            text: "Raised"; font.pixelSize: 22; color: "#5d6d7e"
            style: Text.Raised; styleColor: "#aeb6bf"
        }
        Text {
            x: 10; y: 44
            text: "Sunken"; font.pixelSize: 22; color: "#5d6d7e"
            style: Text.Sunken; styleColor: "#1b2631"
        }
        Text {
            x: 120; y: 44
            text: "Normal"; font.pixelSize: 22; color: "white"
        }
    }

    // Rich and styled text; the link reports itself.
    Text {
        id: rich
        x: 10; y: 295; width: 240
        wrapMode: Text.WordWrap
        textFormat: Text.RichText
        text: "<b>Rich</b> text with <i>italics</i>, <font color='#c0392b'>colour</font> and "
              + "<a href='http://example.com/'>a link</a>."
        onLinkActivated: root.lastLink = link
    }
    Text {
        x: 10; anchors.top: rich.bottom; anchors.topMargin: 6
        textFormat: Text.StyledText
        text: "<b>Styled</b> text, <u>underlined</u>; last link: " + root.lastLink
    }

    // Line heights, proportional and fixed.
    Text {
        x: 270; y: 295
        text: "lineHeight 1.5\nproportional"
        lineHeight: 1.5
    }
    Text {
        x: 400; y: 295
        text: "fixed 14 px\nlines"
        lineHeight: 14
        lineHeightMode: Text.FixedHeight
    }

    // The font group.
    Text {
        x: 10; y: 375
        text: "weight DemiBold, small caps, spaced"
        font.weight: Font.DemiBold
        font.capitalization: Font.SmallCaps
        font.letterSpacing: 1.5
    }
    Text {
        x: 10; y: 397
        text: "strikeout, overline, underline, italic"
        font { strikeout: true; overline: true; underline: true; italic: true }
    }
    Text {
        x: 10; y: 419
        text: "FontLoader: " + serif.name + (serif.status == FontLoader.Ready ? " (ready)" : " (not found)")
        font.family: serif.name
        font.pixelSize: 16
    }
}
