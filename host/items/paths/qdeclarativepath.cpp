/*
 * Turns a list of path elements into a painter path, and answers which point and attribute values
 * belong to a share of the items, and which share is nearest to a point. Changes only mark the
 * result stale through invalidate(); the next getter rebuilds it through ensureBuilt(). Two scales
 * run side by side, the share of the items (percent) and the share of the length (lengthFraction),
 * and the knots translate the first into the second. The samples for the nearest point are a
 * second cache, filled on demand and emptied by build().
 */
#include "qdeclarativepath.h"
#include "qdeclarativecurve.h"
#include "qdeclarativepathattribute.h"
#include "qdeclarativepathpercent.h"

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvector.h>
#include <QtGui/qpainterpath.h>

#include <cmath>

namespace {

// A point between two segments (or the start): what the elements said there.
struct Knot
{
    qreal lengthFraction = 0; // of the whole path's length, up to this point
    qreal percent = 0; // through the items, worked out from the PathPercents
    // Set by a PathPercent, and by build() for both ends. Knots where it stays false get their
    // percent by interpolation.
    bool hasPercent = false;
    // By attribute name. After build() the first and last knots hold every name in `attributes`,
    // those between just what was given there.
    QHash<QString, qreal> values;
};

// An entry of the table that percentNearest() searches before it refines.
struct Sample
{
    qreal percent;
    QPointF point;
};

} // namespace

class QDeclarativePathPrivate
{
public:
    explicit QDeclarativePathPrivate(QDeclarativePath *q) : q(q) { }

    static void element_append(QQmlListProperty<QDeclarativePathElement> *list,
                               QDeclarativePathElement *element);
    static int element_count(QQmlListProperty<QDeclarativePathElement> *list);
    static QDeclarativePathElement *element_at(QQmlListProperty<QDeclarativePathElement> *list,
                                               int index);
    static void element_clear(QQmlListProperty<QDeclarativePathElement> *list);

    void invalidate();
    void ensureBuilt() const;
    void ensureSampled() const;
    void build();
    qreal lengthAt(qreal percent) const;

    QDeclarativePath *q;
    // Guarded pointers: an element deleted while listed leaves a null entry, which build() passes
    // over.
    QList<QPointer<QDeclarativePathElement>> elements;
    qreal startX = 0;
    qreal startY = 0;
    // True at first, so that a path made without classBegin() reports its changes at once.
    bool complete = true;
    bool built = false;

    // Worked out from the elements on first use after a change.
    QPainterPath path;
    qreal length = 0;
    bool closed = false;
    QVector<Knot> knots;
    QStringList attributes;
    // Mutable because ensureSampled() fills it from const getters; empty means not sampled since
    // the last build().
    mutable QVector<Sample> samples;
};

void QDeclarativePathPrivate::element_append(QQmlListProperty<QDeclarativePathElement> *list,
                                             QDeclarativePathElement *element)
{
    auto *path = static_cast<QDeclarativePath *>(list->object);
    if (!element)
        return;
    path->d->elements.append(element);
    // `path` is the context of both connections, so they end with it and element_clear() can find
    // them by receiver.
    QObject::connect(element, &QDeclarativePathElement::changed, path,
                     [path] { path->d->invalidate(); });
    QObject::connect(element, &QObject::destroyed, path, [path] { path->d->invalidate(); });
    path->d->invalidate();
}

int QDeclarativePathPrivate::element_count(QQmlListProperty<QDeclarativePathElement> *list)
{
    // Null entries of deleted elements count too; element_at() returns null for them.
    return static_cast<QDeclarativePath *>(list->object)->d->elements.count();
}

QDeclarativePathElement *
QDeclarativePathPrivate::element_at(QQmlListProperty<QDeclarativePathElement> *list, int index)
{
    const auto &elements = static_cast<QDeclarativePath *>(list->object)->d->elements;
    return index >= 0 && index < elements.count() ? elements.at(index).data() : nullptr;
}

void QDeclarativePathPrivate::element_clear(QQmlListProperty<QDeclarativePathElement> *list)
{
    auto *path = static_cast<QDeclarativePath *>(list->object);
    // Without this an element no longer in the list would still mark the path stale and send
    // changed().
    for (const QPointer<QDeclarativePathElement> &element : qAsConst(path->d->elements)) {
        if (element)
            QObject::disconnect(element, nullptr, path, nullptr);
    }
    path->d->elements.clear();
    path->d->invalidate();
}

void QDeclarativePathPrivate::invalidate()
{
    // Cleared even when no signal goes out, so a getter called during loading sees the elements
    // added so far.
    built = false;
    // While the file is read, the elements come one by one: one change once all are there.
    if (complete)
        Q_EMIT q->changed();
}

void QDeclarativePathPrivate::ensureBuilt() const
{
    if (!built)
        const_cast<QDeclarativePathPrivate *>(this)->build();
}

// Walks the elements once. A curve extends the path and opens a new knot; attributes and percents
// go to the knot that is last at that moment, so they describe the point between the curves around
// them. The gaps are filled in afterwards, when the total length is known.
void QDeclarativePathPrivate::build()
{
    built = true;
    path = QPainterPath(QPointF(startX, startY));
    knots = {Knot()};
    attributes.clear();
    // Grows in step with `knots`, one length for each, which the index i below relies on.
    QVector<qreal> lengths {0};
    for (const QPointer<QDeclarativePathElement> &element : qAsConst(elements)) {
        if (auto *curve = qobject_cast<QDeclarativeCurve *>(element)) {
            curve->addToPath(path);
            lengths.append(path.length());
            knots.append(Knot());
        } else if (auto *attribute = qobject_cast<QDeclarativePathAttribute *>(element)) {
            if (attribute->name().isEmpty())
                continue;
            // A name given twice at the same point keeps the later value.
            knots.last().values.insert(attribute->name(), attribute->value());
            if (!attributes.contains(attribute->name()))
                attributes.append(attribute->name());
        } else if (auto *percent = qobject_cast<QDeclarativePathPercent *>(element)) {
            knots.last().percent = percent->value();
            knots.last().hasPercent = true;
        }
    }
    length = path.length();
    // A path with no curves ends where it starts too, but counts as open.
    closed = knots.count() > 1 && path.currentPosition() == QPointF(startX, startY);
    // Lengths 0, 30 and 120 become 0, 0.25 and 1. A path without length gets 0 everywhere instead
    // of a division by zero.
    for (int i = 0; i < knots.count(); ++i)
        knots[i].lengthFraction = length > 0 ? lengths.at(i) / length : 0;
    // The ends are at 0 and 1 through the items unless a PathPercent says otherwise.
    if (!knots.first().hasPercent) {
        // If there is a start point only, first and last are the same knot: it gets 0 here and the
        // next test leaves it alone.
        knots.first().percent = 0;
        knots.first().hasPercent = true;
    }
    if (!knots.last().hasPercent) {
        knots.last().percent = 1;
        knots.last().hasPercent = true;
    }
    // A point between PathPercents is as far through the items as it is through their stretch.
    int previous = 0;
    // Each knot with a percent ends a stretch that began at `previous`. With percents 0 and 0.5 at
    // length fractions 0 and 0.4, a knot at 0.1 has t = 0.25 and gets 0.125.
    for (int i = 1; i < knots.count(); ++i) {
        if (!knots.at(i).hasPercent)
            continue;
        const Knot &from = knots.at(previous);
        const qreal span = knots.at(i).lengthFraction - from.lengthFraction;
        for (int j = previous + 1; j < i; ++j) {
            // In a stretch without length the knots are spread evenly by number: two inner ones
            // get t = 1/3 and 2/3.
            const qreal t = span > 0 ? (knots.at(j).lengthFraction - from.lengthFraction) / span
                                     : qreal(j - previous) / (i - previous);
            knots[j].percent = from.percent + (knots.at(i).percent - from.percent) * t;
        }
        previous = i;
    }
    // Unset at the start: 0; unset at the end: as at the start.
    for (const QString &name : qAsConst(attributes)) {
        // attributeAt() relies on both ends holding every name, so that there is always a value to
        // start from and one to end at.
        const qreal first = knots.first().values.value(name, 0);
        knots.first().values.insert(name, first);
        if (!knots.last().values.contains(name))
            knots.last().values.insert(name, first);
    }

    samples.clear();
}

void QDeclarativePathPrivate::ensureSampled() const
{
    ensureBuilt();
    if (!samples.isEmpty())
        return;
    // For finding the point nearest the mouse, only when someone asks (a path that animates
    // would pay for them every frame): about one sample every two units of length.
    const int count = qBound(64, int(length / 2), 2048);
    // Both ends are sampled, hence one more than count: a length of 100 gives 50, raised to 64, so
    // 65 samples.
    samples.reserve(count + 1);
    for (int i = 0; i <= count; ++i) {
        const qreal percent = qreal(i) / count;
        // Evenly spaced in shares of the items, not of the length, since pointAt() translates
        // through the knots.
        samples.append({percent, q->pointAt(percent)});
    }
}

// Translates a share of the items into a share of the length. With knots (percent, fraction) at
// (0, 0), (0.5, 0.2) and (1, 1), 0.75 is halfway through the last stretch and gives 0.6.
qreal QDeclarativePathPrivate::lengthAt(qreal percent) const
{
    // Knots are in path order; their percents are assumed to grow along it.
    if (percent <= knots.first().percent)
        return knots.first().lengthFraction;
    for (int i = 1; i < knots.count(); ++i) {
        const Knot &to = knots.at(i);
        // The last knot is never skipped, so it also answers for percents beyond its own, with t
        // held at 1.
        if (percent > to.percent && i + 1 < knots.count())
            continue;
        const Knot &from = knots.at(i - 1);
        const qreal span = to.percent - from.percent;
        const qreal t = span > 0 ? qBound<qreal>(0, (percent - from.percent) / span, 1) : 1;
        return from.lengthFraction + (to.lengthFraction - from.lengthFraction) * t;
    }
    // Reached only when the start is the only knot.
    return 1;
}

QDeclarativePath::QDeclarativePath(QObject *parent)
    : QObject(parent), d(new QDeclarativePathPrivate(this))
{
}

QDeclarativePath::~QDeclarativePath() = default;

QQmlListProperty<QDeclarativePathElement> QDeclarativePath::pathElements()
{
    return QQmlListProperty<QDeclarativePathElement>(
        this, nullptr, QDeclarativePathPrivate::element_append,
        QDeclarativePathPrivate::element_count, QDeclarativePathPrivate::element_at,
        QDeclarativePathPrivate::element_clear);
}

qreal QDeclarativePath::startX() const
{
    return d->startX;
}

void QDeclarativePath::setStartX(qreal x)
{
    if (d->startX == x)
        return;
    d->startX = x;
    Q_EMIT startXChanged();
    d->invalidate();
}

qreal QDeclarativePath::startY() const
{
    return d->startY;
}

void QDeclarativePath::setStartY(qreal y)
{
    if (d->startY == y)
        return;
    d->startY = y;
    Q_EMIT startYChanged();
    d->invalidate();
}

bool QDeclarativePath::isClosed() const
{
    d->ensureBuilt();
    return d->closed;
}

QPainterPath QDeclarativePath::path() const
{
    d->ensureBuilt();
    return d->path;
}

qreal QDeclarativePath::length() const
{
    d->ensureBuilt();
    return d->length;
}

QStringList QDeclarativePath::attributes() const
{
    d->ensureBuilt();
    return d->attributes;
}

QPointF QDeclarativePath::pointAt(qreal percent) const
{
    d->ensureBuilt();
    // Without length there is just one place to be: the start, if there are no curves.
    if (d->length <= 0)
        return d->path.currentPosition();
    return d->path.pointAtPercent(qBound<qreal>(0, d->lengthAt(percent), 1));
}

qreal QDeclarativePath::attributeAt(const QString &name, qreal percent) const
{
    d->ensureBuilt();
    if (!d->attributes.contains(name))
        return 0;
    // Between the two nearest knots that give it, by how far through the items each is.
    int previous = 0;
    // Knots that don't give the name are skipped. With 1 at percent 0, 3 at percent 1 and nothing
    // between, 0.25 gives 1.5.
    for (int i = 1; i < d->knots.count(); ++i) {
        const Knot &to = d->knots.at(i);
        const auto value = to.values.constFind(name);
        if (value == to.values.constEnd())
            continue;
        const Knot &from = d->knots.at(previous);
        if (percent <= to.percent || i + 1 == d->knots.count()) {
            const qreal fromValue = from.values.value(name);
            const qreal span = to.percent - from.percent;
            const qreal t = span > 0 ? qBound<qreal>(0, (percent - from.percent) / span, 1) : 1;
            return fromValue + (*value - fromValue) * t;
        }
        previous = i;
    }
    // Only a path with a single knot gets here, as the last knot of a longer one holds the name
    // and returns above.
    return d->knots.first().values.value(name);
}

qreal QDeclarativePath::percentNearest(const QPointF &point, qreal *distance) const
{
    d->ensureSampled();
    // Squared distances sort the same way, so one square root at the end is enough.
    const auto squared = [&point](const QPointF &other) {
        const QPointF delta = other - point;
        return QPointF::dotProduct(delta, delta);
    };
    int best = 0;
    qreal bestDistance = squared(d->samples.first().point);
    for (int i = 1; i < d->samples.count(); ++i) {
        const qreal sampleDistance = squared(d->samples.at(i).point);
        // Of equally near samples the first one wins.
        if (sampleDistance < bestDistance) {
            best = i;
            bestDistance = sampleDistance;
        }
    }
    // Closer between the neighbouring samples, by halving.
    qreal low = d->samples.at(qMax(0, best - 1)).percent;
    // The nearest point is sought between the neighbours of the best sample; at either end of the
    // table that side has no width.
    qreal high = d->samples.at(qMin(d->samples.count() - 1, best + 1)).percent;
    qreal percent = d->samples.at(best).percent;
    // `percent` stays the best found so far, between `low` and `high`. Each round halves the gap
    // on both sides, whether it moves to a nearer midpoint or pulls the bounds in, so 12 rounds
    // divide it by 4096.
    for (int i = 0; i < 12; ++i) {
        const qreal left = (low + percent) / 2;
        const qreal right = (percent + high) / 2;
        const qreal leftDistance = squared(pointAt(left));
        const qreal rightDistance = squared(pointAt(right));
        if (leftDistance < bestDistance && leftDistance <= rightDistance) {
            high = percent;
            percent = left;
            bestDistance = leftDistance;
        } else if (rightDistance < bestDistance) {
            low = percent;
            percent = right;
            bestDistance = rightDistance;
        } else {
            low = left;
            high = right;
        }
    }
    if (distance)
        *distance = std::sqrt(bestDistance);
    return percent;
}

void QDeclarativePath::classBegin()
{
    // Holds back changed() until componentComplete(); startXChanged() and startYChanged() are
    // still sent.
    d->complete = false;
}

void QDeclarativePath::componentComplete()
{
    // Must be set before invalidate(), which would otherwise stay silent. The signal goes out even
    // if the path has no elements.
    d->complete = true;
    d->invalidate();
}
