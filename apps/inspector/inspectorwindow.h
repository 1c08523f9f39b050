#ifndef INSPECTORWINDOW_H
#define INSPECTORWINDOW_H

#include <QtWidgets/qmainwindow.h>

class ColorSwatch;
class ContextBreadcrumb;
class DebugSession;
class InspectorWindowPrivate;
class ObjectFilterModel;
class ObjectTreeFeed;
class ObjectTreeModel;
class ObserverState;
class PropertyModel;
class QLineEdit;
class QTreeView;

// The inspector's window: the program's live object tree, the selected object's properties,
// the selection shared with the application, the observer's tools and the editing context.
// Everything it shows of the observer is what the observer reported, so that a change made at
// the application's screen shows here as well.
class InspectorWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The window uses the session given (it does not take it); without one it makes its own.
    explicit InspectorWindow(DebugSession *session = nullptr, QWidget *parent = nullptr);
    ~InspectorWindow() override;

    DebugSession *session() const;
    ObjectTreeModel *objectTree() const;
    ObjectFilterModel *filteredTree() const;
    ObjectTreeFeed *treeFeed() const;
    PropertyModel *properties() const;
    ObserverState *observer() const;
    QTreeView *treeView() const;
    QTreeView *propertyView() const;
    QLineEdit *filterEdit() const;
    ContextBreadcrumb *breadcrumb() const;
    ColorSwatch *colorSwatch() const;

    // The debug ids selected in the tree, in the order they were selected.
    QVector<qint32> selectedIds() const;
    // Selects the objects in the tree as if the application had reported them.
    void selectIds(const QVector<qint32> &ids);
    // The text of the status bar.
    QString statusText() const;
    // A note about the program the inspector started ("qmlhost exited with code 1").
    void setProgramNote(const QString &text);

    // Sends QML text to create under the object, after checking that it parses; false with
    // the reason when nothing was sent.
    bool createObject(qint32 parentId, const QString &qml, QString *error);

    // Restores geometry and splitter from the settings; saved again when the window closes.
    void restoreSettings();

public Q_SLOTS:
    void newObject();
    void deleteSelected();
    void moveSelected();
    void reconnect();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Q_DECLARE_PRIVATE(InspectorWindow)
    QScopedPointer<InspectorWindowPrivate> d_ptr;
};

#endif // INSPECTORWINDOW_H
