#ifndef TESTFIXTURE_H
#define TESTFIXTURE_H

#include <QtCore/qstring.h>

// A file under tests/fixtures/, named by its path there ("observer/scene.qml"). Each suite is
// compiled with the folder's place (OBSERVER_TEST_FIXTURES), so that it runs from any directory.
inline QString testFixture(const QString &path)
{
    return QStringLiteral(OBSERVER_TEST_FIXTURES "/") + path;
}

#endif // TESTFIXTURE_H
