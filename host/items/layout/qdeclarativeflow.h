#ifndef QDECLARATIVEFLOW_H
#define QDECLARATIVEFLOW_H

#include "qdeclarativebasepositioner.h"

// Places its children side by side like words in a paragraph: left to right, starting a new line
// where the next one would pass the Flow's width (or top to bottom, starting a new column at its
// height). Without a width (height) of its own, it never wraps.
class DECLARATIVEHOST_EXPORT QDeclarativeFlow : public QDeclarativeBasePositioner
{
    Q_OBJECT
    Q_PROPERTY(Flow flow READ flow WRITE setFlow NOTIFY flowChanged)
public:
    enum Flow { LeftToRight, TopToBottom };
    Q_ENUM(Flow)

    explicit QDeclarativeFlow(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeFlow() override;

    Flow flow() const;
    void setFlow(Flow flow);

Q_SIGNALS:
    void flowChanged();

protected:
    QSizeF doPositioning(const QList<QDeclarativeItem *> &items) override;
    QString anchorConflictMessage() const override;

private:
    Q_DISABLE_COPY(QDeclarativeFlow)
    Flow m_flow = LeftToRight;
};

#endif // QDECLARATIVEFLOW_H
