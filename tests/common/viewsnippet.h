#ifndef VIEWSNIPPET_H
#define VIEWSNIPPET_H

#include "qdeclarativeengine.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeitemview.h"
#include "qdeclarativeview.h"
#include "qmlsnippet.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcontext.h>
#include <QtTest/qtest.h>

#include <algorithm>

// A QML scene made from text and shown in a QDeclarativeView (so that keys and the mouse reach
// it as in qmlhost), with the engine's warnings collected instead of printed (as QmlSnippet
// does).
class ViewSnippet
{
public:
    ViewSnippet() { QmlSnippet::collectWarnings(m_view.engine(), &warnings); }

    // Loads `qml` (an `import QtQuick 1.1` scene); false with the errors in `warnings`.
    bool load(const QByteArray &qml)
    {
        const QString path = m_dir.filePath(QStringLiteral("scene%1.qml").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(qml);
        file.close();
        m_view.setSource(QUrl::fromLocalFile(path));
        const QList<QQmlError> errors = m_view.errors();
        for (const QQmlError &error : errors)
            warnings.append(error.toString());
        return m_view.status() == QDeclarativeView::Ready;
    }

    void show()
    {
        m_view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    }

    template<typename T = QDeclarativeItem> T *object(const QString &id) const
    {
        return QmlSnippet::object<T>(m_view.rootObject(), id);
    }
    QDeclarativeView *view() { return &m_view; }
    QObject *root() const { return m_view.rootObject(); }

    // The delegates a view holds (the children of its content with a `row` property), in
    // model order, as "row@position" along the view.
    static QString rows(QDeclarativeItemView *view, bool vertical = true)
    {
        QVector<QPair<int, qreal>> found;
        const QList<QGraphicsItem *> children = view->contentItem()->childItems();
        for (QGraphicsItem *child : children) {
            QObject *object = child->toGraphicsObject();
            const QVariant row = object ? object->property("row") : QVariant();
            if (row.isValid())
                found.append(qMakePair(row.toInt(), vertical ? child->y() : child->x()));
        }
        std::sort(found.begin(), found.end());
        QStringList parts;
        for (const QPair<int, qreal> &entry : qAsConst(found))
            parts << QStringLiteral("%1@%2").arg(entry.first).arg(entry.second, 0, 'g', 12);
        return parts.join(QLatin1Char(' '));
    }

    // The same for the delegates' rows only: "first..last" and how many there are.
    static QString span(QDeclarativeItemView *view)
    {
        QVector<int> found;
        const QList<QGraphicsItem *> children = view->contentItem()->childItems();
        for (QGraphicsItem *child : children) {
            QObject *object = child->toGraphicsObject();
            const QVariant row = object ? object->property("row") : QVariant();
            if (row.isValid())
                found.append(row.toInt());
        }
        if (found.isEmpty())
            return QStringLiteral("none");
        std::sort(found.begin(), found.end());
        return QStringLiteral("%1..%2 (%3)")
            .arg(found.first())
            .arg(found.last())
            .arg(found.count());
    }

    QStringList warnings;

private:
    QTemporaryDir m_dir;
    int m_files = 0;
    QDeclarativeView m_view;
};

#endif // VIEWSNIPPET_H
