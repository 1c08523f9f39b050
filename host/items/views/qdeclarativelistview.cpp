/*
 * Lays rows out one after another along a single axis, each as long as its delegate plus an
 * optional section header in front, with `spacing` between rows. The base class decides which rows
 * have delegates and calls the overrides here to place them, to guess where the others would be
 * and to handle keys. Once rows are laid out, rowsChanged() refreshes the headers, the current
 * section and the mean row length that the guesses rest on. Setters store into the private object
 * shared with the base, and signal only real changes.
 */
#include "qdeclarativelistview.h"
#include "qdeclarativeitemview_p.h"
#include "qdeclarativeviewsection.h"

#include <QtGui/qevent.h>
#include <QtQml/qqmlcontext.h>
#include <private/qqmlobjectmodel_p.h>

#include <cmath>

class QDeclarativeListViewPrivate : public QDeclarativeItemViewPrivate
{
public:
    bool isVertical() const override { return orientation == QDeclarativeListView::Vertical; }
    // The section header counts as part of the row, so `position` is where the header starts and
    // the delegate comes after it.
    qreal itemSize(const QDeclarativeViewItem *item) const
    {
        return flowSize(item->item) + flowSize(item->section);
    }
    qreal itemEnd(const QDeclarativeViewItem *item) const override
    {
        // Leaves out the gap after the row; whoever places the next row adds `spacing`.
        return item->position + itemSize(item);
    }
    // This and previousItemEnd() need at least one held row, since last() and first() are
    // undefined on an empty list.
    qreal nextItemStart() const override { return itemEnd(visibleItems.last()) + spacing; }
    qreal previousItemEnd() const override { return visibleItems.first()->position - spacing; }
    qreal startBefore(qreal end, const QDeclarativeViewItem *item) const override
    {
        return end - itemSize(item);
    }
    void layoutVisibleItems() override;
    // Until a row has been measured `averageSize` is -1, which counts as 0 here. A negative
    // `spacing` can still make the step zero or less, so code that divides by it checks first.
    qreal rowStep() const override { return qMax<qreal>(averageSize, 0) + spacing; }
    qreal estimatedStart(int index) const override;
    int estimatedIndexAt(qreal position) const override;
    qreal estimatedEnd() const override;
    void applyPosition(QDeclarativeViewItem *item) override;
    QDeclarativeItemViewAttached *attachedTo(QObject *object) const override
    {
        return qobject_cast<QDeclarativeItemViewAttached *>(
            qmlAttachedPropertiesObject<QDeclarativeListView>(object, true));
    }
    bool navigate(QKeyEvent *event) override;
    // Gives the row its header as soon as it is made, so that itemSize() includes it from then on.
    void itemCreated(QDeclarativeViewItem *item) override { updateSection(item); }
    void rowsChanged() override;
    void modelConnected() override { watchSectionRole(); }
    void watchSectionRole();
    qreal highlightMoveSpeed() const override { return moveSpeed; }
    qreal highlightResizeSpeed() const override { return resizeSpeed; }
    int highlightResizeDuration() const override { return resizeDuration; }
    bool highlightResizes() const override { return true; }

    QString sectionOf(int index) const;
    // Brings the row's section header and attached section values up to date; true when its
    // size changed.
    bool updateSection(QDeclarativeViewItem *item);

    QDeclarativeListView::Orientation orientation = QDeclarativeListView::Vertical;
    qreal spacing = 0;
    qreal moveSpeed = 400;
    qreal resizeSpeed = 400;
    int resizeDuration = -1;
    QDeclarativeViewSection *section = nullptr;
    QString currentSection;
    // The mean length of the delegates made so far, for the rows without one.
    qreal averageSize = -1;
};

// The first held row is the anchor and keeps its position; the others are chained to it. With the
// first at 100, lengths of 40 and 60 and a spacing of 10, the second starts at 150 and a third at
// 220.
void QDeclarativeListViewPrivate::layoutVisibleItems()
{
    if (visibleItems.isEmpty())
        return;
    qreal pos = visibleItems.first()->position;
    for (QDeclarativeViewItem *item : qAsConst(visibleItems)) {
        item->position = pos;
        applyPosition(item);
        pos = itemEnd(item) + spacing;
    }
}

// Exact for held rows, otherwise counted in mean steps from the nearer end of them. Say rows 5 to
// 9 span 260 to 500, with spacing 10 and step 50: row 12 is put at 500 + 10 + 2 * 50 = 610, and
// row 3 at 260 - 2 * 50 = 160.
qreal QDeclarativeListViewPrivate::estimatedStart(int index) const
{
    const qreal step = rowStep();
    if (visibleItems.isEmpty())
        return startPosition() + index * step;
    if (QDeclarativeViewItem *item = visibleItem(index))
        return item->position;
    if (index > lastIndex())
        return itemEnd(visibleItems.last()) + spacing + (index - lastIndex() - 1) * step;
    return visibleItems.first()->position - (firstIndex() - index) * step;
}

// The inverse of estimatedStart(). The result is not clamped to the model, so it can be negative
// or past the last row. With rows 5 to 9 spanning 260 to 500 and a step of 50, position 170 gives
// 5 - ceil(90 / 50) = 3.
int QDeclarativeListViewPrivate::estimatedIndexAt(qreal pos) const
{
    const qreal step = rowStep();
    if (visibleItems.isEmpty()) {
        if (step <= 0)
            return 0;
        return int(std::floor((pos - startPosition()) / step));
    }
    if (pos < visibleItems.first()->position) {
        if (step <= 0)
            return firstIndex();
        return firstIndex() - int(std::ceil((visibleItems.first()->position - pos) / step));
    }
    const qreal end = itemEnd(visibleItems.last());
    if (pos >= end) {
        if (step <= 0)
            return lastIndex();
        // Rounding down gives -1 inside the gap right after the last held row, so the gap counts
        // as that row's. With row 9 ending at 500, spacing 10 and step 50, position 505 gives 9
        // and 620 gives 12.
        return lastIndex() + 1 + int(std::floor((pos - end - spacing) / step));
    }
    for (QDeclarativeViewItem *item : visibleItems) {
        if (itemEnd(item) + spacing > pos)
            return item->index;
    }
    // Reached when a negative `spacing` makes the last row's end plus spacing fall at or before
    // `pos`.
    return lastIndex();
}

qreal QDeclarativeListViewPrivate::estimatedEnd() const
{
    const int rows = modelCount();
    if (rows == 0)
        return startPosition();
    // Each step includes a gap, but none follows the last row, so one is taken off. Below, each
    // remaining row adds its length and the gap in front of it, so nothing is taken off.
    if (visibleItems.isEmpty())
        return startPosition() + rows * rowStep() - spacing;
    return itemEnd(visibleItems.last()) + (rows - 1 - lastIndex()) * rowStep();
}

void QDeclarativeListViewPrivate::applyPosition(QDeclarativeViewItem *item)
{
    setFlowPos(item->section, item->position, 0);
    setFlowPos(item->item, item->position + flowSize(item->section), 0);
}

// Only the arrow keys along the list's own axis count. At an end without wrapping the key is
// reported as unused, so that something else may take it.
bool QDeclarativeListViewPrivate::navigate(QKeyEvent *event)
{
    const bool back = isVertical() ? event->key() == Qt::Key_Up : event->key() == Qt::Key_Left;
    const bool forward =
        isVertical() ? event->key() == Qt::Key_Down : event->key() == Qt::Key_Right;
    if (!back && !forward)
        return false;
    const int rows = modelCount();
    if (back) {
        // Wrapping past an end takes a fresh press, so holding the key down stops at the end
        // instead of cycling through the rows.
        if (currentIndex > 0 || (wraps && !event->isAutoRepeat())) {
            q->decrementCurrentIndex();
            return true;
        }
    } else if (currentIndex < rows - 1 || (wraps && !event->isAutoRepeat())) {
        q->incrementCurrentIndex();
        return true;
    }
    // At the end with wrapping on, a held key stays there.
    return wraps;
}

// Asks the model, not a delegate, so it works for rows that have none. An index outside the model
// gives an empty string, which lets updateSection() ask for both neighbours without checking
// bounds.
QString QDeclarativeListViewPrivate::sectionOf(int index) const
{
    if (!section || section->property().isEmpty() || !isValid() || index < 0
        || index >= model->count())
        return QString();
    return section->sectionString(model->stringValue(index, section->property()));
}

bool QDeclarativeListViewPrivate::updateSection(QDeclarativeViewItem *item)
{
    if (item->index < 0)
        return false;
    const QString previous = sectionOf(item->index - 1);
    const QString own = sectionOf(item->index);
    const QString next = sectionOf(item->index + 1);
    if (auto *attached = qobject_cast<QDeclarativeListViewAttached *>(item->attached.data()))
        attached->setSections(previous, own, next);
    const qreal oldSize = flowSize(item->section);
    // A header goes where the section differs from the previous row's: sections A, A, B put one on
    // rows 0 and 2. Row 0 is named separately because its missing neighbour reads as an empty
    // section, which would equal its own if that is empty too.
    const bool wanted = section && section->delegate() && !section->property().isEmpty()
        && (item->index == 0 || previous != own);
    if (!wanted) {
        // Deleting through the QPointer also clears it, and a null one is harmless. The row has
        // shrunk only if the old header had a length.
        delete item->section.data();
        return oldSize != 0;
    }
    if (item->section) {
        // The section header stays while its section does (a new section delegate drops them
        // all first).
        QQmlContext *context = QQmlEngine::contextForObject(item->section);
        // `section` in the header's context is the value it was created with, so an equal one
        // means that it can be kept.
        if (context && context->contextProperty(QStringLiteral("section")).toString() == own)
            return false;
        delete item->section.data();
    }
    item->section =
        createComponentItem(section->delegate(), QStringLiteral("section"), QVariant(own));
    if (item->section) {
        // Draws the header above siblings left at the default z of 0.
        item->section->setZValue(1);
        watchGeometry(item->section);
    }
    return flowSize(item->section) != oldSize;
}

void QDeclarativeListViewPrivate::rowsChanged()
{
    bool resized = false;
    for (QDeclarativeViewItem *item : qAsConst(visibleItems))
        resized = updateSection(item) || resized;
    if (resized)
        layoutVisibleItems();
    // The mean covers the rows held now, headers included. With none held the last mean stays, so
    // estimates still have something to go on.
    if (!visibleItems.isEmpty()) {
        qreal total = 0;
        for (QDeclarativeViewItem *item : qAsConst(visibleItems))
            total += itemSize(item);
        averageSize = total / visibleItems.count();
    }
    // The current section is that of the first held row ending past the view's position, or empty
    // if there is none.
    QString now;
    const qreal pos = position();
    for (QDeclarativeViewItem *item : qAsConst(visibleItems)) {
        if (itemEnd(item) > pos) {
            now = sectionOf(item->index);
            break;
        }
    }
    if (now != currentSection) {
        currentSection = now;
        Q_EMIT static_cast<QDeclarativeListView *>(q)->currentSectionChanged();
    }
}

QDeclarativeListView::QDeclarativeListView(QDeclarativeItem *parent)
    : QDeclarativeItemView(*new QDeclarativeListViewPrivate, parent)
{
    QDeclarativeListViewPrivate *d = d_func();
    // Must exist before sections are looked at, as watchSectionRole() uses it without a null
    // check; the view owns it as its parent.
    d->section = new QDeclarativeViewSection(this);
    connect(d->section, &QDeclarativeViewSection::sectionsChanged, this,
            &QDeclarativeListView::_q_sectionsChanged);
    setFlickableDirection(VerticalFlick);
}

QDeclarativeListView::~QDeclarativeListView() = default;

QDeclarativeListViewPrivate *QDeclarativeListView::d_func() const
{
    return static_cast<QDeclarativeListViewPrivate *>(d_view.data());
}

QDeclarativeListView::Orientation QDeclarativeListView::orientation() const
{
    return d_func()->orientation;
}

void QDeclarativeListView::setOrientation(Orientation orientation)
{
    QDeclarativeListViewPrivate *d = d_func();
    if (d->orientation == orientation)
        return;
    d->orientation = orientation;
    // Reads the direction through isVertical(), so the new orientation has to be stored first.
    d->flowChanged();
    Q_EMIT orientationChanged();
}

qreal QDeclarativeListView::spacing() const
{
    return d_func()->spacing;
}

void QDeclarativeListView::setSpacing(qreal spacing)
{
    QDeclarativeListViewPrivate *d = d_func();
    if (d->spacing == spacing)
        return;
    d->spacing = spacing;
    d->layout();
    Q_EMIT spacingChanged();
}

qreal QDeclarativeListView::highlightMoveSpeed() const
{
    return d_func()->moveSpeed;
}

void QDeclarativeListView::setHighlightMoveSpeed(qreal speed)
{
    if (d_func()->moveSpeed == speed)
        return;
    d_func()->moveSpeed = speed;
    Q_EMIT highlightMoveSpeedChanged();
}

qreal QDeclarativeListView::highlightResizeSpeed() const
{
    return d_func()->resizeSpeed;
}

void QDeclarativeListView::setHighlightResizeSpeed(qreal speed)
{
    if (d_func()->resizeSpeed == speed)
        return;
    d_func()->resizeSpeed = speed;
    Q_EMIT highlightResizeSpeedChanged();
}

int QDeclarativeListView::highlightResizeDuration() const
{
    return d_func()->resizeDuration;
}

void QDeclarativeListView::setHighlightResizeDuration(int duration)
{
    if (d_func()->resizeDuration == duration)
        return;
    d_func()->resizeDuration = duration;
    Q_EMIT highlightResizeDurationChanged();
}

QDeclarativeViewSection *QDeclarativeListView::sectionGroup() const
{
    return d_func()->section;
}

QString QDeclarativeListView::currentSection() const
{
    return d_func()->currentSection;
}

QDeclarativeListView::SnapMode QDeclarativeListView::snapMode() const
{
    return SnapMode(d_func()->snapMode);
}

void QDeclarativeListView::setSnapMode(SnapMode mode)
{
    if (d_func()->snapMode == mode)
        return;
    d_func()->snapMode = mode;
    Q_EMIT snapModeChanged();
}

QDeclarativeListViewAttached *QDeclarativeListView::qmlAttachedProperties(QObject *object)
{
    // The QML engine calls this when an object first needs its attached object and then keeps the
    // result, so attachedTo() finds the same one again.
    return new QDeclarativeListViewAttached(object);
}

// Runs both when a model is connected and when the section settings change, since either may come
// first.
void QDeclarativeListViewPrivate::watchSectionRole()
{
    // The model reports changes of the roles watched only.
    if (model && !section->property().isEmpty())
        model->setWatchedRoles({section->property().toUtf8()});
}

void QDeclarativeListView::_q_sectionsChanged()
{
    QDeclarativeListViewPrivate *d = d_func();
    d->watchSectionRole();
    // Headers are dropped even where the section text is unchanged, because updateSection() would
    // keep those and miss a new delegate. The layout then makes them anew.
    for (QDeclarativeViewItem *item : qAsConst(d->visibleItems))
        delete item->section.data();
    if (isComponentComplete())
        d->layout();
}
