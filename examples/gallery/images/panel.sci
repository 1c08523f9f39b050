border.left: 8
border.top: 8
border.right: 8
border.bottom: 8
horizontalTileMode: Stretch
verticalTileMode: Stretch
source: panel.png
