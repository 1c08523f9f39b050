/*
 * Turns a source URL or a family name into a font family and a status. setSource() resolves the
 * URL to a path, adds the font unless the process-wide table already holds its family, and
 * publishes the name before the status. setName() looks the family up among the installed fonts,
 * but moves the status only while no source is set.
 */
#include "qdeclarativefontloader.h"

#include <QtCore/qhash.h>
#include <QtGui/qfontdatabase.h>
#include <QtQml/qqmlinfo.h>

namespace {

// The family of each font file added so far; the font database keeps them for the process.
QHash<QString, QString> &loadedFamilies()
{
    static QHash<QString, QString> families;
    return families;
}

} // namespace

QDeclarativeFontLoader::QDeclarativeFontLoader(QObject *parent) : QObject(parent) { }

QDeclarativeFontLoader::~QDeclarativeFontLoader() = default;

QUrl QDeclarativeFontLoader::source() const
{
    return m_source;
}

void QDeclarativeFontLoader::setSource(const QUrl &url)
{
    if (m_source == url)
        return;
    m_source = url;
    Q_EMIT sourceChanged();
    if (url.isEmpty()) {
        setStatus(Null);
        return;
    }
    QString path;
    // A source of qrc:/fonts/a.ttf becomes :/fonts/a.ttf, the form in which Qt opens resources;
    // other schemes leave the path empty.
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme() == QLatin1String("qrc"))
        path = QLatin1Char(':') + url.path();
    if (path.isEmpty()) {
        qmlWarning(this) << tr("Cannot load font: %1: only local files and resources are loaded")
                                .arg(url.toString());
        setStatus(Error);
        return;
    }
    QString family = loadedFamilies().value(path);
    if (family.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families =
            id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        // A file that fails is not entered in the table, so a later attempt reads it again.
        if (families.isEmpty()) {
            qmlWarning(this) << tr("Cannot load font: %1").arg(url.toString());
            setStatus(Error);
            return;
        }
        // A file may hold several families; the first one is used.
        family = families.first();
        loadedFamilies().insert(path, family);
    }
    // Set before the status, so that a handler waiting for Ready finds the family.
    if (m_name != family) {
        m_name = family;
        Q_EMIT nameChanged();
    }
    setStatus(Ready);
}

QString QDeclarativeFontLoader::name() const
{
    return m_name;
}

void QDeclarativeFontLoader::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    Q_EMIT nameChanged();
    // A family named directly is ready when it is installed.
    if (m_source.isEmpty())
        setStatus(name.isEmpty() ? Null : (QFontDatabase().hasFamily(name) ? Ready : Error));
}

QDeclarativeFontLoader::Status QDeclarativeFontLoader::status() const
{
    return m_status;
}

void QDeclarativeFontLoader::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}
