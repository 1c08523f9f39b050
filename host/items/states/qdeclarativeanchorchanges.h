#ifndef QDECLARATIVEANCHORCHANGES_H
#define QDECLARATIVEANCHORCHANGES_H

#include "qdeclarativeanchors.h"
#include "qdeclarativestateaction_p.h"
#include "qdeclarativestateoperation.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtQml/qqmlscriptstring.h>

class QDeclarativeItem;

// The `anchors` group of an AnchorChanges: the anchor lines a state sets (`anchors.left:
// other.right`) or takes away (`anchors.left: undefined`), evaluated as the state is entered.
class DECLARATIVEHOST_EXPORT QDeclarativeAnchorSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlScriptString left READ left WRITE setLeft)
    Q_PROPERTY(QQmlScriptString right READ right WRITE setRight)
    Q_PROPERTY(QQmlScriptString horizontalCenter READ horizontalCenter WRITE setHorizontalCenter)
    Q_PROPERTY(QQmlScriptString top READ top WRITE setTop)
    Q_PROPERTY(QQmlScriptString bottom READ bottom WRITE setBottom)
    Q_PROPERTY(QQmlScriptString verticalCenter READ verticalCenter WRITE setVerticalCenter)
    Q_PROPERTY(QQmlScriptString baseline READ baseline WRITE setBaseline)
public:
    explicit QDeclarativeAnchorSet(QObject *parent = nullptr);
    ~QDeclarativeAnchorSet() override;

    QQmlScriptString left() const { return script(QDeclarativeAnchors::LeftAnchor); }
    void setLeft(const QQmlScriptString &s) { setScript(QDeclarativeAnchors::LeftAnchor, s); }
    QQmlScriptString right() const { return script(QDeclarativeAnchors::RightAnchor); }
    void setRight(const QQmlScriptString &s) { setScript(QDeclarativeAnchors::RightAnchor, s); }
    QQmlScriptString horizontalCenter() const { return script(QDeclarativeAnchors::HCenterAnchor); }
    void setHorizontalCenter(const QQmlScriptString &s)
    {
        setScript(QDeclarativeAnchors::HCenterAnchor, s);
    }
    QQmlScriptString top() const { return script(QDeclarativeAnchors::TopAnchor); }
    void setTop(const QQmlScriptString &s) { setScript(QDeclarativeAnchors::TopAnchor, s); }
    QQmlScriptString bottom() const { return script(QDeclarativeAnchors::BottomAnchor); }
    void setBottom(const QQmlScriptString &s) { setScript(QDeclarativeAnchors::BottomAnchor, s); }
    QQmlScriptString verticalCenter() const { return script(QDeclarativeAnchors::VCenterAnchor); }
    void setVerticalCenter(const QQmlScriptString &s)
    {
        setScript(QDeclarativeAnchors::VCenterAnchor, s);
    }
    QQmlScriptString baseline() const { return script(QDeclarativeAnchors::BaselineAnchor); }
    void setBaseline(const QQmlScriptString &s)
    {
        setScript(QDeclarativeAnchors::BaselineAnchor, s);
    }

    QQmlScriptString script(QDeclarativeAnchors::Anchor anchor) const;
    void setScript(QDeclarativeAnchors::Anchor anchor, const QQmlScriptString &script);
    // The lines named, in a fixed order.
    QList<QDeclarativeAnchors::Anchor> anchorsNamed() const;

private:
    Q_DISABLE_COPY(QDeclarativeAnchorSet)
    QHash<int, QQmlScriptString> m_scripts;
};

// Changes the anchors of `target` while the state is active, and puts the old ones (and the
// geometry they left free) back when it is left. AnchorAnimation animates the change.
class DECLARATIVEHOST_EXPORT QDeclarativeAnchorChanges : public QDeclarativeStateOperation,
                                                         public QDeclarativeStateActionEvent
{
    Q_OBJECT
    Q_PROPERTY(QDeclarativeItem *target READ object WRITE setObject NOTIFY targetChanged)
    Q_PROPERTY(QDeclarativeAnchorSet *anchors READ anchors CONSTANT)
public:
    explicit QDeclarativeAnchorChanges(QObject *parent = nullptr);
    ~QDeclarativeAnchorChanges() override;

    QDeclarativeItem *object() const;
    void setObject(QDeclarativeItem *target);
    QDeclarativeAnchorSet *anchors() const;

    QDeclarativeStateActions actions() override;

    static QString eventTypeName();
    QString typeName() const override;
    void execute(Reason reason = ActualChange) override;
    bool isReversable() override;
    void reverse(Reason reason = ActualChange) override;
    void saveOriginals() override;
    bool override(QDeclarativeStateActionEvent *other) override;
    bool isRewindable() override;
    void rewind() override;
    void saveCurrentValues() override;
    void saveTargetValues() override;

    // For AnchorAnimation: the target's geometry before the change (when the transition
    // measured it) and once the change is made.
    QRectF fromGeometry() const;
    QRectF toGeometry() const;

Q_SIGNALS:
    void targetChanged();

private:
    typedef QHash<int, QDeclarativeAnchorLine> Lines;
    // The lines this operation touches, as the target has them now.
    Lines currentLines() const;
    QRectF currentGeometry() const;
    void restore(const Lines &lines, const QRectF &geometry);

    Q_DISABLE_COPY(QDeclarativeAnchorChanges)
    QPointer<QDeclarativeItem> m_target;
    QDeclarativeAnchorSet *m_anchors;
    // What the state sets: an invalid line resets.
    Lines m_newLines;
    Lines m_originalLines;
    QRectF m_originalGeometry;
    Lines m_rewindLines;
    QRectF m_rewindGeometry;
    QRectF m_targetGeometry;
};

#endif // QDECLARATIVEANCHORCHANGES_H
