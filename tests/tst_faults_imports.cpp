// Qt Quick 2 imports, from the application's files and from a client's CreateObject. Loading
// that module would put its colour support in place of the runtime's for the whole process (and
// its items cannot live in a graphics-view scene anyway): the import is refused with one error
// that names it, and the runtime's providers stay.

#include "testmain.h"

#include "common/faultsupport.h"
#include "qdeclarativeengine.h"

#include <private/qqmlglobal_p.h>

using namespace FaultTest;

namespace {

QStringList capturedWarnings;

void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        capturedWarnings.append(text);
}

QString importFixture(const QString &name)
{
    return testFixture(QStringLiteral("reliability/imports/") + name);
}

} // namespace

class tst_FaultsImports : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void applicationFileRefused_data();
    void applicationFileRefused();
    void createObjectRefused_data();
    void createObjectRefused();
    void quick1StillLoads();
    void createObjectFolderImportIsLocal();

private:
    QQmlColorProvider *m_colorProvider = nullptr;
};

void tst_FaultsImports::initTestCase()
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    // The first view registers the runtime's types and providers.
    QDeclarativeView view;
    m_colorProvider = QQml_colorProvider();
    QVERIFY(m_colorProvider);
}

void tst_FaultsImports::applicationFileRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failingFile");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("description");

    const QString quick2 = QStringLiteral("QtQuick 2.0 is not available in this runtime; use "
                                          "QtQuick 1.1");
    QTest::newRow("main file imports QtQuick 2.0") << "quick2.qml"
                                                   << "quick2.qml" << 1 << quick2;
    QTest::newRow("a component of the application imports QtQuick 2.0")
        << "nested.qml"
        << "Quick2Part.qml" << 2 << quick2;
    QTest::newRow("a QtQuick.* module of version 2")
        << "window.qml"
        << "window.qml" << 2
        << "QtQuick.Window 2.2 is not available in this runtime; use QtQuick 1.1";
}

void tst_FaultsImports::applicationFileRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, failingFile);
    QFETCH(int, line);
    QFETCH(QString, description);

    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    QDeclarativeView view;
    view.setSource(QUrl::fromLocalFile(importFixture(file)));
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);

    QCOMPARE(view.status(), QDeclarativeView::Error);
    QVERIFY(!view.rootObject());
    // A component that fails is reported with its use; the import is told once, where it is.
    QList<QDeclarativeError> refusals;
    for (const QDeclarativeError &error : view.errors()) {
        QVERIFY2(!error.description().contains(QLatin1String("not installed")),
                 qPrintable(error.toString()));
        if (error.description() == description)
            refusals.append(error);
    }
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(refusals.first().url(), QUrl::fromLocalFile(importFixture(failingFile)));
    QCOMPARE(refusals.first().line(), line);
    // The view's error is the report; the host prints it.
    QCOMPARE(capturedWarnings, QStringList());
    QCOMPARE(QQml_colorProvider(), m_colorProvider);
}

void tst_FaultsImports::createObjectRefused_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QStringList>("imports");
    QTest::addColumn<QString>("said"); // with its place in the text the client sent

    const QString refused =
        QStringLiteral("QtQuick 2.0 is not available in this runtime; use QtQuick 1.1");
    QTest::newRow("in the import list")
        << "Rectangle { width: 5; height: 5 }" << QStringList {QStringLiteral("import QtQuick 2.0")}
        << QStringLiteral("<Unknown File>: import \"import QtQuick 2.0\": ") + refused;
    QTest::newRow("in the QML text")
        << "import QtQuick 2.0\nRectangle { width: 5; height: 5 }" << QStringList()
        << QStringLiteral("<Unknown File>:1:1: ") + refused;
    QTest::newRow("after a QtQuick 1.1 import")
        << "Rectangle { width: 5; height: 5 }"
        << QStringList {QStringLiteral("import QtQuick 1.1"), QStringLiteral("import QtQuick 2.0")}
        << QStringLiteral("<Unknown File>: import \"import QtQuick 2.0\": ") + refused;
}

void tst_FaultsImports::createObjectRefused()
{
    QFETCH(QString, qml);
    QFETCH(QStringList, imports);
    QFETCH(QString, said);

    FaultScene scene;
    QVERIFY(scene.root());
    const int childrenBefore = scene.root()->childItems().size();

    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    scene.inject(message(ObserverProtocol::CreateObject, qml, qint32(idOf(scene.root())), imports,
                         QString()));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    QCOMPARE(capturedWarnings, QStringList {said});
    QCOMPARE(scene.root()->childItems().size(), childrenBefore);
    QCOMPARE(QQml_colorProvider(), m_colorProvider);

    // Once refused, a well-formed object is still made.
    scene.inject(message(
        ObserverProtocol::CreateObject, QStringLiteral("Rectangle { width: 5; height: 5 }"),
        qint32(idOf(scene.root())), QStringList {QStringLiteral("import QtQuick 1.1")}, QString()));
    QCOMPARE(scene.root()->childItems().size(), childrenBefore + 1);
}

void tst_FaultsImports::quick1StillLoads()
{
    QDeclarativeView view;
    view.setSource(QUrl::fromLocalFile(importFixture(QStringLiteral("quick1.qml"))));
    QCOMPARE(view.status(), QDeclarativeView::Ready);
    QVERIFY(view.rootObject());
    // The runtime's colour support reads alpha first.
    const QColor color = view.rootObject()->property("color").value<QColor>();
    QCOMPARE(color, QColor(255, 0, 0, 0x80));
    QCOMPARE(QQml_colorProvider(), m_colorProvider);
}

// A folder import in CreateObject names a folder beside the application's file, as it would in
// Qt.createQmlObject(); it is not fetched over the network in the background (where the
// component it belonged to had gone by the time the answer came).
void tst_FaultsImports::createObjectFolderImportIsLocal()
{
    FaultScene scene;
    QVERIFY(scene.root());
    const int childrenBefore = scene.root()->childItems().size();
    scene.inject(message(ObserverProtocol::CreateObject, QStringLiteral("Part { }"),
                         qint32(idOf(scene.root())),
                         QStringList {QStringLiteral("import QtQuick 1.1"),
                                      QStringLiteral("import \"imports/parts\"")},
                         QString()));
    QCOMPARE(scene.root()->childItems().size(), childrenBefore + 1);
    QCOMPARE(QQml_colorProvider(), m_colorProvider);
}

OBSERVER_TEST_MAIN(tst_FaultsImports)
#include "tst_faults_imports.moc"
