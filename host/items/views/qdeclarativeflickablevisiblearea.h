#ifndef QDECLARATIVEFLICKABLEVISIBLEAREA_H
#define QDECLARATIVEFLICKABLEVISIBLEAREA_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>

class QDeclarativeFlickable;

// A Flickable's `visibleArea`: where the visible part of the content is and how big it is, as
// fractions of the content's size (what a scroll bar draws).
class DECLARATIVEHOST_EXPORT QDeclarativeFlickableVisibleArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal xPosition READ xPosition NOTIFY xPositionChanged)
    Q_PROPERTY(qreal yPosition READ yPosition NOTIFY yPositionChanged)
    Q_PROPERTY(qreal widthRatio READ widthRatio NOTIFY widthRatioChanged)
    Q_PROPERTY(qreal heightRatio READ heightRatio NOTIFY heightRatioChanged)
public:
    explicit QDeclarativeFlickableVisibleArea(QDeclarativeFlickable *flickable);

    qreal xPosition() const { return m_xPosition; }
    qreal yPosition() const { return m_yPosition; }
    qreal widthRatio() const { return m_widthRatio; }
    qreal heightRatio() const { return m_heightRatio; }

    // Reads the flickable's geometry again and signals what changed.
    void update();

Q_SIGNALS:
    void xPositionChanged(qreal xPosition);
    void yPositionChanged(qreal yPosition);
    void widthRatioChanged(qreal widthRatio);
    void heightRatioChanged(qreal heightRatio);

private:
    Q_DISABLE_COPY(QDeclarativeFlickableVisibleArea)
    QDeclarativeFlickable *m_flickable;
    qreal m_xPosition = 0;
    qreal m_yPosition = 0;
    qreal m_widthRatio = 0;
    qreal m_heightRatio = 0;
};

#endif // QDECLARATIVEFLICKABLEVISIBLEAREA_H
