// QDeclarativeViewObserverPrivate: live editing, the objects a client creates and moves, and
// reloading the scene.

#include "qdeclarativeviewobserver_p.h"

#include "qdeclarativedebugservice.h"
#include "qdeclarativeengine.h"
#include "qdeclarativeflickable.h"
#include "qdeclarativeimportguard_p.h"
#include "qdeclarativeitem.h"
#include "subcomponenteditortool.h"

#include <QtCore/qdebug.h>

// ---- live editing ----

// What the observer refused or could not do for the client is said on the application's stderr
// through Qt's warning channel, where the application's own QML errors appear.
QString QDeclarativeViewObserverPrivate::describe(QObject *object)
{
    if (!object)
        return QStringLiteral("<none>");
    QString text = QStringLiteral("%1 (%2")
                       .arg(QDeclarativeDebugService::idForObject(object))
                       .arg(QString::fromLatin1(object->metaObject()->className()));
    if (!object->objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(object->objectName());
    return text + QLatin1Char(')');
}

// Each error as Qt prints a QML error, "file:line:column: description", with the file name the
// client gave and the position in the QML it sent: the import lines put in front of it are not
// counted, and an error in one of them names that import. An error with neither file nor place
// is the runtime's own explanation, told as it is.
void QDeclarativeViewObserverPrivate::warnCreateErrors(const QList<QDeclarativeError> &errors,
                                                       const QStringList &imports,
                                                       const QString &filename)
{
    const QString file = filename.isEmpty() ? QStringLiteral("<Unknown File>") : filename;
    for (const QDeclarativeError &error : errors) {
        if (error.url().isEmpty() && error.line() <= 0) {
            qWarning().noquote() << error.description();
            continue;
        }
        QString where = file;
        QString description = error.description();
        const int line = error.line() - imports.size();
        if (error.line() > 0 && line <= 0) {
            description = QStringLiteral("import \"%1\": %2")
                              .arg(imports.at(error.line() - 1).trimmed(), description);
        } else if (line > 0) {
            where += QLatin1Char(':') + QString::number(line);
            if (error.column() > 0)
                where += QLatin1Char(':') + QString::number(error.column());
        }
        qWarning().noquote().nospace() << where << ": " << description;
    }
}

// Where a child item of `parent` goes: what is put in a Flickable (a ListView...) goes into its
// content, as what a file declares in it does, so that it scrolls with the rest.
static QDeclarativeItem *parentItemFor(QObject *parent)
{
    if (auto *flickable = qobject_cast<QDeclarativeFlickable *>(parent))
        return flickable->contentItem();
    return qobject_cast<QDeclarativeItem *>(parent);
}

// The object as a child of `parent`: a QObject child always, and an item a child item too
// when the parent is an item.
static void placeUnder(QObject *object, QObject *parent)
{
    object->setParent(parent);
    QDeclarativeItem *item = qobject_cast<QDeclarativeItem *>(object);
    QDeclarativeItem *parentItem = parentItemFor(parent);
    if (item && parentItem)
        item->setParentItem(parentItem);
}

void QDeclarativeViewObserverPrivate::_q_createQmlObject(const QString &qml, QObject *parent,
                                                         const QStringList &imports,
                                                         const QString &filename)
{
    if (!parent)
        return;

    QString header;
    for (const QString &line : imports)
        header += line + QLatin1Char('\n');

    QDeclarativeContext *context = QDeclarativeEngine::contextForObject(parent);
    // Ours: it goes with the observer, which goes before the engine it belongs to.
    auto *component = new QDeclarativeComponent(view->engine(), this);
    // The QML compiler reads UTF-8: any other encoding would corrupt non-ASCII text.
    const QByteArray source = QString(header + qml).toUtf8();
    // Without a file name the text is named as Qt.createQmlObject() names it, beside the file of
    // its parent's context: relative imports then name local folders.
    const QUrl url = filename.isEmpty()
        ? (context ? context->resolvedUrl(QUrl(QStringLiteral("inline")))
                   : view->source().resolved(QUrl(QStringLiteral("inline"))))
        : QUrl::fromLocalFile(filename);
    component->setData(source, url);
    if (!component->isLoading()) {
        finishCreate(component, parent, context, imports, filename);
        delete component;
        return;
    }

    // An import from the network is fetched in the background. The object is made once it is
    // there, if its parent (and the context it would live in) still is; should the observer go
    // first, the component goes with it and nothing is made.
    const QPointer<QObject> guardedParent(parent);
    const QPointer<QDeclarativeContext> guardedContext(context);
    const bool hadContext = context;
    connect(component, &QDeclarativeComponent::statusChanged, this,
            [=](QDeclarativeComponent::Status status) {
                if (status == QDeclarativeComponent::Loading)
                    return;
                component->disconnect(this);
                component->deleteLater();
                if (!guardedParent || (hadContext && !guardedContext)) {
                    qWarning().noquote()
                        << QStringLiteral("Observer: nothing created: the parent went away "
                                          "while the imports were loading");
                    return;
                }
                finishCreate(component, guardedParent, guardedContext, imports, filename);
            });
}

void QDeclarativeViewObserverPrivate::finishCreate(QDeclarativeComponent *component,
                                                   QObject *parent, QDeclarativeContext *context,
                                                   const QStringList &imports,
                                                   const QString &filename)
{
    if (component->isError()) {
        // Told once, in the runtime's words where it refused an import.
        QList<QDeclarativeError> errors = component->errors();
        if (QDeclarativeImportGuard *guard = QDeclarativeImportGuard::of(view->engine())) {
            errors = guard->explain(errors);
            guard->takeRefused();
        }
        warnCreateErrors(errors, imports, filename);
        return;
    }
    // Placed before its bindings run, so that `parent` and anchors to it hold from the start.
    QObject *object = component->beginCreate(context ? context : view->engine()->rootContext());
    if (!object) {
        qWarning().noquote()
            << QStringLiteral("Observer: cannot create an object under %1:").arg(describe(parent));
        warnCreateErrors(component->errors(), imports, filename);
        return;
    }
    placeUnder(object, parent);
    const QPointer<QObject> made = object;
    component->completeCreate();
    // Made as a script's createObject() makes it: the client may destroy it again, and so may
    // the application's scripts. Its parent keeps it alive.
    if (made)
        QDeclarativeEngine::setObjectOwnership(made, QDeclarativeEngine::JavaScriptOwnership);
}

void QDeclarativeViewObserverPrivate::_q_createQmlObject(const QString &qml, QObject *parent,
                                                         const QStringList &imports)
{
    _q_createQmlObject(qml, parent, imports, QString());
}

// Whether making the new parent the object's parent would close a loop: it is the object itself
// or one of its descendants, in the QObject tree or in the item tree.
static bool wouldBeOwnAncestor(QObject *object, QObject *newParent)
{
    for (QObject *o = newParent; o; o = o->parent()) {
        if (o == object)
            return true;
    }
    // Only between two declarative items does a move change the item tree as well.
    QDeclarativeItem *item = qobject_cast<QDeclarativeItem *>(object);
    QDeclarativeItem *parentItem = parentItemFor(newParent);
    return item && parentItem && (item == parentItem || item->isAncestorOf(parentItem));
}

void QDeclarativeViewObserverPrivate::_q_reparentQmlObject(QObject *object, QObject *newParent)
{
    if (!object || !newParent)
        return;
    // A parent loop would hang or crash the application the next time anything walks up the
    // tree or deletes it; half a move (one tree but not the other) would leave them disagreeing.
    if (object == newParent) {
        qWarning().noquote()
            << QStringLiteral("Observer: refused to move %1 into itself").arg(describe(object));
        return;
    }
    if (wouldBeOwnAncestor(object, newParent)) {
        qWarning().noquote()
            << QStringLiteral("Observer: refused to move %1 into %2: that is inside it, and an "
                              "object cannot be its own ancestor")
                   .arg(describe(object), describe(newParent));
        return;
    }

    placeUnder(object, newParent);
}

void QDeclarativeViewObserverPrivate::_q_clearComponentCache()
{
    view->engine()->clearComponentCache();
}

// Reloading is up to whoever listens to reloadRequested(); the selection is left alone.
void QDeclarativeViewObserverPrivate::_q_reloadView()
{
    subcomponentEditorTool->clear();
    clearHighlights();
    Q_EMIT observer->reloadRequested();
}

void QDeclarativeViewObserverPrivate::_q_applyChangesFromClient() { }
