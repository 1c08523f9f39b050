#include "abstractliveedittool.h"

#include "edittoolhost.h"
#include "qdeclarativeitem.h"

namespace {

// Removes every marker followed by one or more digits, left to right, as a global match of
// "marker\d+" would: text uncovered by a removal is not looked at again. Hover titles are made
// for every move, and this is a small part of what a regular expression costs.
void removeNumberedSuffixes(QString &name, QLatin1String marker)
{
    int from = 0;
    while ((from = name.indexOf(marker, from)) >= 0) {
        int end = from + marker.size();
        while (end < name.size() && name.at(end).isDigit())
            ++end;
        if (end > from + marker.size())
            name.remove(from, end - from);
        else
            ++from;
    }
}

} // namespace

AbstractLiveEditTool::AbstractLiveEditTool(EditToolHost *host, QObject *parent)
    : QObject(parent), m_host(host)
{
}

AbstractLiveEditTool::~AbstractLiveEditTool() = default;

EditToolHost *AbstractLiveEditTool::host() const
{
    return m_host;
}

QDeclarativeView *AbstractLiveEditTool::view() const
{
    return m_host->observedView();
}

void AbstractLiveEditTool::refreshSelection()
{
    selectedItemsChanged(m_host->selection());
}

void AbstractLiveEditTool::enterItemContext(QGraphicsItem *item)
{
    m_host->enterItemContext(item);
}

QString AbstractLiveEditTool::itemTitle(QGraphicsItem *item) const
{
    QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr;
    if (!object)
        return QString();

    // The engine names types declared in QML after their base plus a numbered suffix.
    static const QString runtimePrefix = QStringLiteral("QDeclarative");

    QString className = QString::fromLatin1(object->metaObject()->className());
    removeNumberedSuffixes(className, QLatin1String("_QMLTYPE_"));
    removeNumberedSuffixes(className, QLatin1String("_QML_"));
    if (className.startsWith(runtimePrefix))
        className.remove(runtimePrefix);

    QString idText;
    if (qobject_cast<QDeclarativeItem *>(object))
        idText = m_host->idStringFor(object);

    if (!idText.isEmpty())
        return idText + QLatin1String(" (") + className + QLatin1Char(')');
    if (!object->objectName().isEmpty())
        return object->objectName() + QLatin1String(" (") + className + QLatin1Char(')');
    return className;
}

QList<QGraphicsObject *>
AbstractLiveEditTool::graphicsObjectsOf(const QList<QGraphicsItem *> &items)
{
    QList<QGraphicsObject *> objects;
    for (QGraphicsItem *item : items) {
        if (QGraphicsObject *object = item ? item->toGraphicsObject() : nullptr)
            objects.append(object);
    }
    return objects;
}
