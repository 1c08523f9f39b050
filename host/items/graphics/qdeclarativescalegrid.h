/*
 * Gives QML four separate border sides on top of a single QMargins. All reads come from that one
 * member, and all four properties share one change signal.
 */
#ifndef QDECLARATIVESCALEGRID_H
#define QDECLARATIVESCALEGRID_H

#include "declarativehost_global.h"

#include <QtCore/qmargins.h>
#include <QtCore/qobject.h>

// The `border` group of a BorderImage: how far in from each edge the picture's corners reach.
class DECLARATIVEHOST_EXPORT QDeclarativeScaleGrid : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int left READ left WRITE setLeft NOTIFY borderChanged)
    Q_PROPERTY(int top READ top WRITE setTop NOTIFY borderChanged)
    Q_PROPERTY(int right READ right WRITE setRight NOTIFY borderChanged)
    Q_PROPERTY(int bottom READ bottom WRITE setBottom NOTIFY borderChanged)
public:
    explicit QDeclarativeScaleGrid(QObject *parent = nullptr);
    ~QDeclarativeScaleGrid() override;

    int left() const { return m_margins.left(); }
    void setLeft(int left);
    int top() const { return m_margins.top(); }
    void setTop(int top);
    int right() const { return m_margins.right(); }
    void setRight(int right);
    int bottom() const { return m_margins.bottom(); }
    void setBottom(int bottom);

    // No side is ever negative, as setMargins() raises lower values to 0.
    QMargins margins() const { return m_margins; }
    // Replaces all four sides with at most one signal, where four separate setters could emit up
    // to four.
    void setMargins(const QMargins &margins);

Q_SIGNALS:
    // Does not say which side changed, so bindings to the other sides are evaluated again too.
    void borderChanged();

private:
    Q_DISABLE_COPY(QDeclarativeScaleGrid)
    QMargins m_margins;
};

#endif // QDECLARATIVESCALEGRID_H
