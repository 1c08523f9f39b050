#ifndef QDECLARATIVEPATH_H
#define QDECLARATIVEPATH_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qscopedpointer.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlparserstatus.h>

class QDeclarativePathElement;
class QDeclarativePathPrivate;
class QPainterPath;

// A path from (`startX`, `startY`) through its segments (PathLine, PathQuad, PathCubic), with
// named attributes (PathAttribute) and item percentages (PathPercent) given at the points
// between segments.
//
// Positions along it are "percents" from 0 to 1 in the way a PathView spreads its items: by
// length, except where PathPercent says how far through the items a point is. An attribute not
// given at the start is 0 there; one not given at the end takes its value at the start, so that
// a closed path joins up.
class DECLARATIVEHOST_EXPORT QDeclarativePath : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQmlListProperty<QDeclarativePathElement> pathElements READ pathElements)
    Q_PROPERTY(qreal startX READ startX WRITE setStartX NOTIFY startXChanged)
    Q_PROPERTY(qreal startY READ startY WRITE setStartY NOTIFY startYChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY changed)
    Q_CLASSINFO("DefaultProperty", "pathElements")
public:
    explicit QDeclarativePath(QObject *parent = nullptr);
    ~QDeclarativePath() override;

    QQmlListProperty<QDeclarativePathElement> pathElements();
    qreal startX() const;
    void setStartX(qreal x);
    qreal startY() const;
    void setStartY(qreal y);
    // The path ends where it starts.
    bool isClosed() const;

    QPainterPath path() const;
    // The path's length, in its own units.
    qreal length() const;
    // The names of every PathAttribute, each once, in the order they first appear.
    QStringList attributes() const;
    QPointF pointAt(qreal percent) const;
    qreal attributeAt(const QString &name, qreal percent) const;
    // The percent of the point of the path nearest to `point`, and how far that is.
    qreal percentNearest(const QPointF &point, qreal *distance = nullptr) const;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    // The path or one of its attributes is different.
    void changed();
    void startXChanged();
    void startYChanged();

private:
    Q_DISABLE_COPY(QDeclarativePath)
    friend class QDeclarativePathPrivate;
    QScopedPointer<QDeclarativePathPrivate> d;
};

#endif // QDECLARATIVEPATH_H
