#ifndef QDECLARATIVEPARENTCHANGE_H
#define QDECLARATIVEPARENTCHANGE_H

#include "qdeclarativestateaction_p.h"
#include "qdeclarativestateoperation.h"

#include <QtCore/qpointer.h>
#include <QtQml/qqmlscriptstring.h>

class QDeclarativeItem;

// Reparents `target` under `parent` while the state is active. The item keeps where and how it
// appears in the scene: its position, rotation and scale are recomputed in the new parent (a
// shear or a non-uniform scale between the parents cannot be kept, and is warned about).
// `x`, `y`, `width`, `height`, `rotation` and `scale` (values or bindings) are applied after the
// move.
class DECLARATIVEHOST_EXPORT QDeclarativeParentChange : public QDeclarativeStateOperation,
                                                        public QDeclarativeStateActionEvent
{
    Q_OBJECT
    Q_PROPERTY(QDeclarativeItem *target READ object WRITE setObject NOTIFY targetChanged)
    Q_PROPERTY(QDeclarativeItem *parent READ parentItem WRITE setParentItem NOTIFY parentChanged)
    Q_PROPERTY(QQmlScriptString x READ x WRITE setX)
    Q_PROPERTY(QQmlScriptString y READ y WRITE setY)
    Q_PROPERTY(QQmlScriptString width READ width WRITE setWidth)
    Q_PROPERTY(QQmlScriptString height READ height WRITE setHeight)
    Q_PROPERTY(QQmlScriptString scale READ scale WRITE setScale)
    Q_PROPERTY(QQmlScriptString rotation READ rotation WRITE setRotation)
public:
    explicit QDeclarativeParentChange(QObject *parent = nullptr);
    ~QDeclarativeParentChange() override;

    QDeclarativeItem *object() const;
    void setObject(QDeclarativeItem *target);
    QDeclarativeItem *parentItem() const;
    void setParentItem(QDeclarativeItem *parent);
    // The parent the target had before the state changed it.
    QDeclarativeItem *originalParent() const;

    QQmlScriptString x() const;
    void setX(const QQmlScriptString &x);
    QQmlScriptString y() const;
    void setY(const QQmlScriptString &y);
    QQmlScriptString width() const;
    void setWidth(const QQmlScriptString &width);
    QQmlScriptString height() const;
    void setHeight(const QQmlScriptString &height);
    QQmlScriptString scale() const;
    void setScale(const QQmlScriptString &scale);
    QQmlScriptString rotation() const;
    void setRotation(const QQmlScriptString &rotation);

    QDeclarativeStateActions actions() override;

    QString typeName() const override;
    void execute(Reason reason = ActualChange) override;
    bool isReversable() override;
    void reverse(Reason reason = ActualChange) override;
    void saveOriginals() override;
    bool override(QDeclarativeStateActionEvent *other) override;
    void rewind() override;
    void saveCurrentValues() override;

Q_SIGNALS:
    void targetChanged();
    void parentChanged();

private:
    // Moves the target under `parent`, keeping its place in the scene, then stacks it before
    // `stackBefore` when that is a sibling.
    void doChange(QDeclarativeItem *parent, QDeclarativeItem *stackBefore = nullptr);
    // The sibling the target is stacked before in its parent, if any.
    QDeclarativeItem *nextSibling() const;
    void addAction(QDeclarativeStateActions &list, const QString &property,
                   const QQmlScriptString &script);

    Q_DISABLE_COPY(QDeclarativeParentChange)
    QPointer<QDeclarativeItem> m_target;
    QPointer<QDeclarativeItem> m_parent;
    QPointer<QDeclarativeItem> m_originalParent;
    QPointer<QDeclarativeItem> m_originalStackBefore;
    QPointer<QDeclarativeItem> m_rewindParent;
    QPointer<QDeclarativeItem> m_rewindStackBefore;
    QQmlScriptString m_x;
    QQmlScriptString m_y;
    QQmlScriptString m_width;
    QQmlScriptString m_height;
    QQmlScriptString m_scale;
    QQmlScriptString m_rotation;
};

#endif // QDECLARATIVEPARENTCHANGE_H
