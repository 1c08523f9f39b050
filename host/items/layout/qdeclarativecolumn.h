#ifndef QDECLARATIVECOLUMN_H
#define QDECLARATIVECOLUMN_H

#include "qdeclarativebasepositioner.h"

// Places its children top to bottom, `spacing` apart; it is as large as they are together.
class DECLARATIVEHOST_EXPORT QDeclarativeColumn : public QDeclarativeBasePositioner
{
    Q_OBJECT
public:
    explicit QDeclarativeColumn(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeColumn() override;

protected:
    QSizeF doPositioning(const QList<QDeclarativeItem *> &items) override;
    QString anchorConflictMessage() const override;

private:
    Q_DISABLE_COPY(QDeclarativeColumn)
};

#endif // QDECLARATIVECOLUMN_H
