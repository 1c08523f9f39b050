#ifndef QDECLARATIVEGRID_H
#define QDECLARATIVEGRID_H

#include "qdeclarativebasepositioner.h"

// Places its children in cells, row by row (or column by column with `flow`). A column is as
// wide as its widest child, a row as high as its highest. Without `rows` and `columns` there are
// four columns; with one of them the other follows from the number of children.
class DECLARATIVEHOST_EXPORT QDeclarativeGrid : public QDeclarativeBasePositioner
{
    Q_OBJECT
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(Flow flow READ flow WRITE setFlow NOTIFY flowChanged)
public:
    enum Flow { LeftToRight, TopToBottom };
    Q_ENUM(Flow)

    explicit QDeclarativeGrid(QDeclarativeItem *parent = nullptr);
    ~QDeclarativeGrid() override;

    // -1 while not set.
    int rows() const;
    void setRows(int rows);
    int columns() const;
    void setColumns(int columns);
    Flow flow() const;
    void setFlow(Flow flow);

Q_SIGNALS:
    void rowsChanged();
    void columnsChanged();
    void flowChanged();

protected:
    QSizeF doPositioning(const QList<QDeclarativeItem *> &items) override;
    QString anchorConflictMessage() const override;

private:
    Q_DISABLE_COPY(QDeclarativeGrid)
    int m_rows = -1;
    int m_columns = -1;
    Flow m_flow = LeftToRight;
};

#endif // QDECLARATIVEGRID_H
