#ifndef TOOLBOX_H
#define TOOLBOX_H

#include <QtCore/qscopedpointer.h>
#include <QtWidgets/qwidget.h>

class QmlToolBar;
class ToolBoxPrivate;

// The small tool window beside the observed view that holds the observer's toolbar. It remembers
// its geometry in the user's settings from one run to the next.
class ToolBox : public QWidget
{
    Q_OBJECT
public:
    explicit ToolBox(QWidget *parent = nullptr);
    ~ToolBox() override;

    QmlToolBar *toolBar() const;

private:
    Q_DISABLE_COPY(ToolBox)
    QScopedPointer<ToolBoxPrivate> d;
};

#endif // TOOLBOX_H
