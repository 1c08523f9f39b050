#ifndef TESTFIXTURE_H
#define TESTFIXTURE_H

#include <QtCore/qbytearray.h>
#include <QtCore/qfile.h>
#include <QtCore/qstring.h>
#include <QtCore/qurl.h>

// A file under tests/fixtures/, named by its path there ("observer/scene.qml"). Each suite is
// compiled with the folder's place (OBSERVER_TEST_FIXTURES), so that it runs from any directory.
inline QString testFixture(const QString &path)
{
    return QStringLiteral(OBSERVER_TEST_FIXTURES "/") + path;
}

// The same as a file URL, as a view or an engine loads it.
inline QUrl testFixtureUrl(const QString &path)
{
    return QUrl::fromLocalFile(testFixture(path));
}

// Writes a file a test makes for itself (a type beside a scene, a plugin's files), replacing
// what was there; true when all of it was written.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

#endif // TESTFIXTURE_H
