#ifndef QMLSNIPPET_H
#define QMLSNIPPET_H

#include "qdeclarativeengine.h"
#include "qdeclarativeitem.h"
#include "qdeclarativeitemtypes.h"

#include <QtCore/qscopedpointer.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qtest.h>

// A small QML scene made from text, with the warnings its engine gives collected as
// "url:line:column: message" instead of printed.
class QmlSnippet
{
public:
    QmlSnippet()
    {
        QDeclarativeItemTypes::registerTypes();
        collectWarnings(&m_engine, &warnings);
    }

    // Has `engine` put its warnings, as "url:line:column: message", in `warnings` instead of
    // printing them.
    static void collectWarnings(QQmlEngine *engine, QStringList *warnings)
    {
        engine->setOutputWarningsToStandardError(false);
        QObject::connect(engine, &QQmlEngine::warnings, engine,
                         [warnings](const QList<QQmlError> &errors) {
                             for (const QQmlError &error : errors)
                                 warnings->append(error.toString());
                         });
    }

    // Builds `qml` as if it were the file `name`; null (with the errors in `warnings`) if it
    // does not load.
    QDeclarativeItem *create(const QByteArray &qml, const QString &name = QStringLiteral("snippet"))
    {
        return create(qml, url(name));
    }
    // The same as the file at `url`, so that what it names beside itself is found there.
    QDeclarativeItem *create(const QByteArray &qml, const QUrl &url)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml, url);
        m_root.reset(component.create());
        const QList<QQmlError> errors = component.errors();
        for (const QQmlError &error : errors)
            warnings.append(error.toString());
        return qobject_cast<QDeclarativeItem *>(m_root.data());
    }

    static QUrl url(const QString &name)
    {
        return QUrl(QStringLiteral("file:///snippets/") + name + QStringLiteral(".qml"));
    }

    // The object with QML id `id` in the scene.
    template<typename T = QDeclarativeItem> T *object(const QString &id) const
    {
        return object<T>(m_root.data(), id);
    }
    // The object with QML id `id` in the scene whose root object is `root`.
    template<typename T = QDeclarativeItem> static T *object(QObject *root, const QString &id)
    {
        QQmlContext *context = QQmlEngine::contextForObject(root);
        return context ? qvariant_cast<T *>(context->contextProperty(id)) : nullptr;
    }

    // The `label` property of each child item of `parent` that has one, in child order (the
    // order they were put in, where all have the same z), separated by spaces.
    static QString labels(QGraphicsItem *parent)
    {
        QStringList labels;
        const QList<QGraphicsItem *> children = parent->childItems();
        for (QGraphicsItem *child : children) {
            const QVariant label = child->toGraphicsObject()->property("label");
            if (label.isValid())
                labels << label.toString();
        }
        return labels.join(QLatin1Char(' '));
    }

    QDeclarativeEngine *engine() { return &m_engine; }
    QObject *root() const { return m_root.data(); }

    QStringList warnings;

private:
    QDeclarativeEngine m_engine;
    QScopedPointer<QObject> m_root;
};

#endif // QMLSNIPPET_H
