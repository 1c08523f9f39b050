#ifndef SUBCOMPONENTEDITORTOOL_H
#define SUBCOMPONENTEDITORTOOL_H

#include "abstractliveedittool.h"
#include "geometrywatch.h"

#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>

QT_BEGIN_NAMESPACE
class QPoint;
class QTimer;
QT_END_NAMESPACE
class LiveLayerItem;
class SubcomponentMaskLayerItem;

// Keeps the editing context: the stack of items the user has entered, the application's root
// object at the bottom. Picking and selecting are limited to the children of the top entry, and
// a grey mask dims everything outside it. Never the current tool; the observer hands it some
// events ahead of the current tool.
class SubcomponentEditorTool : public AbstractLiveEditTool
{
    Q_OBJECT
public:
    SubcomponentEditorTool(EditToolHost *host, QObject *parent);
    ~SubcomponentEditorTool() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void hoverMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void itemsAboutToBeRemoved(const QList<QGraphicsItem *> &items) override;
    void clear() override;
    void selectedItemsChanged(const QList<QGraphicsItem *> &items) override;

    // Makes the object the new current context.
    void pushContext(QGraphicsObject *object);
    // Enters an item the user chose, with the mask fading in; only items with children of the
    // application qualify.
    void enterItem(QGraphicsItem *item);
    // Pops back to the context with that index; the new current context, or null when nothing
    // was popped.
    QGraphicsObject *popToIndex(int index);
    // Index of the current context, -1 when there is none.
    int contextIndex() const;
    QGraphicsObject *topContext() const;
    QStringList contextPath() const { return m_contextPath; }

    // Whether the item is one that picking in the current context gives: a child item of the
    // context, or a delegate a view placed below it (outside other delegates). A delegate is a
    // component instance of its own, picked and entered as a whole, wherever its view is.
    bool isDirectContextChild(QGraphicsItem *item) const;
    // The item itself or its ancestor that picking in the current context gives for it: the
    // outermost delegate between the item and the context, or else the context's child that
    // holds it; null when it is not inside the context.
    QGraphicsItem *contextChildOf(QGraphicsItem *item) const;
    bool isInContext(QGraphicsItem *item) const;
    // Whether a view position lies in the area of the current context and its children.
    bool isPointInContext(const QPoint &viewPos) const;

    // The mask, or null once the overlay layer that owns it has gone.
    SubcomponentMaskLayerItem *mask() const;

Q_SIGNALS:
    void exitContextRequested();
    void cleared();
    void contextPushed(const QString &contextTitle);
    void contextPopped();
    void contextPathChanged(const QStringList &path);

private Q_SLOTS:
    void animate();
    void contextDestroyed(QObject *context);
    void leaveDetachedContexts();
    void resizeMask();

private:
    QGraphicsObject *popContext();
    // Takes the levels from this index up off the stack, with no item touched.
    void dropLevelsFrom(int index);
    void leaveContext();
    // A fade-out ends by popping the level it leaves; once that level has gone another way,
    // the pop must not happen, or it would take the next level (down to the root) with it.
    void cancelPendingPop();

    // Weak, so that a context destroyed behind our back (the root object during a reload)
    // reads as no context instead of dangling until the stack is reset.
    QList<QPointer<QGraphicsObject>> m_contextStack;
    QStringList m_contextPath;
    double m_animationStep;
    // The mask belongs to the overlay layer, which the observer may delete first.
    QPointer<LiveLayerItem> m_layer;
    SubcomponentMaskLayerItem *m_mask = nullptr;
    QTimer *m_animationTimer;
    GeometryWatch m_geometry {this, "resizeMask()"};
};

#endif // SUBCOMPONENTEDITORTOOL_H
