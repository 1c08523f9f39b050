/*
 * Reports on stderr why a view has no scene to show, and tells the caller whether that was so.
 */
#include "loadfailure.h"

#include "qdeclarativeview.h"

#include <cstdio>

bool printLoadFailure(const QDeclarativeView &view, const QString &file)
{
    // A file can load without errors and still lack a visual root, so both are checked.
    if (view.status() != QDeclarativeView::Error && view.rootObject())
        return false;
    const QList<QDeclarativeError> errors = view.errors();
    for (const QDeclarativeError &e : errors) {
        const QString where = e.url().isLocalFile() ? e.url().toLocalFile() : e.url().toString();
        std::fprintf(stderr, "%s:%d:%d: %s\n", qPrintable(where), e.line(), e.column(),
                     qPrintable(e.description()));
    }
    if (errors.isEmpty())
        std::fprintf(stderr, "qmlhost: %s has no visual root item\n", qPrintable(file));
    return true;
}
