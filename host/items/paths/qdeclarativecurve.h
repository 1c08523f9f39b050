#ifndef QDECLARATIVECURVE_H
#define QDECLARATIVECURVE_H

#include "qdeclarativepathelement.h"

class QPainterPath;

// A segment of a Path, from where the path stands to (`x`, `y`).
class DECLARATIVEHOST_EXPORT QDeclarativeCurve : public QDeclarativePathElement
{
    Q_OBJECT
    Q_PROPERTY(qreal x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(qreal y READ y WRITE setY NOTIFY yChanged)
public:
    explicit QDeclarativeCurve(QObject *parent = nullptr);

    qreal x() const { return m_x; }
    void setX(qreal x);
    qreal y() const { return m_y; }
    void setY(qreal y);

    // Adds the segment to `path`, which ends where the segment starts.
    virtual void addToPath(QPainterPath &path) const = 0;

Q_SIGNALS:
    void xChanged();
    void yChanged();

protected:
    // Sets `value` to `to`, saying so with `notify` and `changed()`.
    void update(qreal &value, qreal to, void (QDeclarativeCurve::*notify)());

private:
    Q_DISABLE_COPY(QDeclarativeCurve)
    qreal m_x = 0;
    qreal m_y = 0;
};

#endif // QDECLARATIVECURVE_H
