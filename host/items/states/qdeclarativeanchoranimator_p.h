#ifndef QDECLARATIVEANCHORANIMATOR_P_H
#define QDECLARATIVEANCHORANIMATOR_P_H

#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qvariantanimation.h>
#include <QtCore/qvector.h>

class QDeclarativeItem;

// Moves items from one rectangle to another, their anchors suspended until the run ends.
class QDeclarativeAnchorAnimator : public QVariantAnimation
{
    Q_OBJECT
public:
    struct Move
    {
        QPointer<QDeclarativeItem> item;
        QRectF from;
        QRectF to;
    };

    QDeclarativeAnchorAnimator();
    ~QDeclarativeAnchorAnimator() override;

    // Suspends the items' anchors at once: the state change that follows must not move them.
    void setMoves(const QVector<Move> &moves, bool reverse);

protected:
    void updateState(QAbstractAnimation::State newState,
                     QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant &value) override;

private:
    void release();

    QVector<Move> m_moves;
    bool m_reverse = false;
};

#endif // QDECLARATIVEANCHORANIMATOR_P_H
