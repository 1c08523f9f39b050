#ifndef QDECLARATIVEROW_H
#define QDECLARATIVEROW_H

#include "qdeclarativebasepositioner.h"

// Places its children left to right, `spacing` apart; it is as large as they are together.
class DECLARATIVEHOST_EXPORT QDeclarativeRow : public QDeclarativeBasePositioner
{
    Q_OBJECT
public:
    explicit QDeclarativeRow(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeRow() override;

protected:
    QSizeF doPositioning(const QList<QDeclarativeItem *> &items) override;
    QString anchorConflictMessage() const override;

private:
    Q_DISABLE_COPY(QDeclarativeRow)
};

#endif // QDECLARATIVEROW_H
