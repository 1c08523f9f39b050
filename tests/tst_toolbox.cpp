// The toolbox window on its own: a closeless tool window of its parent holding the toolbar, whose
// geometry is read from the user's settings once when it is made and written once when it goes.
// The settings store lives in a temporary folder for the whole run.

#include "testmain.h"

#include "qmltoolbar.h"
#include "toolbox.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qpointer.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtWidgets/qboxlayout.h>

class tst_ToolBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void window();
    void toolBarInside();
    void settingsStore();
    void geometryWrittenOnlyAtDestruction();
    void geometryRestoredByTheNextToolBox();
    void unusableGeometryKeepsTheDefault_data();
    void unusableGeometryKeepsTheDefault();
    void destroyedWithItsParent();

private:
    QString storeFile() const;
    QVariant storedGeometry() const;

    QTemporaryDir config;
};

namespace {
const QString geometryKey = QStringLiteral("toolBox/geometry");
} // namespace

void tst_ToolBox::initTestCase()
{
    QVERIFY(config.isValid());
    // Never the developer's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
}

void tst_ToolBox::init()
{
    QFile::remove(storeFile());
    QVERIFY(!QFileInfo::exists(storeFile()));
}

QString tst_ToolBox::storeFile() const
{
    return config.filePath(QStringLiteral("Orvanta/Tarnwick.conf"));
}

QVariant tst_ToolBox::storedGeometry() const
{
    QSettings settings(QStringLiteral("Orvanta"), QStringLiteral("Tarnwick"));
    return settings.value(geometryKey);
}

void tst_ToolBox::window()
{
    QWidget parent;
    ToolBox toolBox(&parent);
    QCOMPARE(toolBox.parentWidget(), &parent);
    QVERIFY(toolBox.isWindow());
    QCOMPARE(toolBox.windowType(), Qt::Tool);
    QVERIFY(!(toolBox.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(toolBox.windowFlags() & Qt::CustomizeWindowHint);
    QCOMPARE(toolBox.windowTitle(), QStringLiteral("Qt Quick Toolbox"));
    // Made, not shown: the observer decides when.
    QVERIFY(!toolBox.isVisible());
}

void tst_ToolBox::toolBarInside()
{
    ToolBox toolBox;
    QmlToolBar *toolBar = toolBox.toolBar();
    QVERIFY(toolBar);
    QCOMPARE(toolBox.findChildren<QmlToolBar *>(), QList<QmlToolBar *>({toolBar}));
    // The layout took the toolbar in: a child widget now, no longer a tool window of its own.
    QCOMPARE(toolBar->parentWidget(), &toolBox);
    QVERIFY(!toolBar->isWindow());

    auto *layout = qobject_cast<QVBoxLayout *>(toolBox.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), toolBar);
    QCOMPARE(layout->stretch(0), 0);

    toolBox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toolBox));
    QVERIFY(toolBar->isVisible());
    QCOMPARE(toolBar->geometry().topLeft(), QPoint(0, 0));
}

void tst_ToolBox::settingsStore()
{
    ToolBox toolBox;
    const QList<QSettings *> stores = toolBox.findChildren<QSettings *>();
    QCOMPARE(stores.size(), 1);
    QSettings *settings = stores.first();
    QCOMPARE(settings->parent(), &toolBox);
    QCOMPARE(settings->organizationName(), QStringLiteral("Orvanta"));
    QCOMPARE(settings->applicationName(), QStringLiteral("Tarnwick"));
    QCOMPARE(settings->format(), QSettings::NativeFormat);
    QCOMPARE(settings->scope(), QSettings::UserScope);
    QCOMPARE(QDir::cleanPath(settings->fileName()), QDir::cleanPath(storeFile()));
}

// Showing, moving, resizing and hiding write nothing; destruction writes the geometry once.
void tst_ToolBox::geometryWrittenOnlyAtDestruction()
{
    auto *toolBox = new ToolBox;
    toolBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(toolBox));
    toolBox->setGeometry(120, 90, 300, 60);
    toolBox->hide();
    toolBox->show();
    toolBox->hide();
    QVERIFY(!storedGeometry().isValid());
    QVERIFY(!QFileInfo::exists(storeFile()));

    const QByteArray expected = toolBox->saveGeometry();
    delete toolBox;
    QCOMPARE(storedGeometry().toByteArray(), expected);
    // On disk, not just in this process's cache.
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("[toolBox]"));
}

void tst_ToolBox::geometryRestoredByTheNextToolBox()
{
    {
        ToolBox first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(140, 110, 320, 70);
        QTRY_COMPARE(first.geometry(), QRect(140, 110, 320, 70));
    }
    QVERIFY(storedGeometry().isValid());

    ToolBox next;
    QCOMPARE(next.geometry(), QRect(140, 110, 320, 70));
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QCOMPARE(next.geometry(), QRect(140, 110, 320, 70));
}

void tst_ToolBox::unusableGeometryKeepsTheDefault_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("nothing stored") << QVariant();
    QTest::newRow("garbage bytes") << QVariant(QByteArray("not a geometry"));
    QTest::newRow("empty bytes") << QVariant(QByteArray());
    QTest::newRow("a number") << QVariant(42);
}

void tst_ToolBox::unusableGeometryKeepsTheDefault()
{
    QFETCH(QVariant, stored);
    QRect defaultGeometry;
    {
        QWidget plain(nullptr, Qt::Tool);
        QmlToolBar *bar = new QmlToolBar;
        auto *layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
        plain.setLayout(layout);
        defaultGeometry = plain.geometry();
    }
    if (stored.isValid()) {
        QSettings settings(QStringLiteral("Orvanta"), QStringLiteral("Tarnwick"));
        settings.setValue(geometryKey, stored);
    }

    ToolBox toolBox;
    QCOMPARE(toolBox.geometry(), defaultGeometry);
}

// The toolbox is a child of the view: it goes with it, and its geometry is saved then.
void tst_ToolBox::destroyedWithItsParent()
{
    auto *view = new QWidget;
    QPointer<ToolBox> toolBox = new ToolBox(view);
    toolBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(toolBox));
    const QByteArray expected = toolBox->saveGeometry();
    QVERIFY(!storedGeometry().isValid());

    delete view;
    QVERIFY(toolBox.isNull());
    QCOMPARE(storedGeometry().toByteArray(), expected);
}

OBSERVER_TEST_MAIN(tst_ToolBox)
#include "tst_toolbox.moc"
