// The observer's icon set: every path opens as the PNG it should be, the names match exactly, and
// the collection is there from the library's load on, again after an observer registers it, and
// (in the plugin) only while the plugin is loaded.

#include "testmain.h"

#include "observerresources.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qlibrary.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagereader.h>

class tst_IconSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs first: nothing has called registerObserverResources() yet.
    void registeredWhenLoaded();
    void opens_data();
    void opens();
    void pngHeader_data();
    void pngHeader();
    void exactlyTheTwenty();
    void namesAreExact_data();
    void namesAreExact();
    void registeredAgainAfterRemoval();
    void pluginCarriesItsOwnCopy();
};

namespace {

struct IconEntry
{
    const char *name;
    int size;
};

const IconEntry icons[] = {
    {"observermode-24.png", 24},
    {"play-24.png", 24},
    {"pause-24.png", 24},
    {"select-24.png", 24},
    {"select-marquee-24.png", 24},
    {"zoom-24.png", 24},
    {"color-picker-24.png", 24},
    {"to-qml-24.png", 24},
    {"from-qml-24.png", 24},
    {"color-picker-hicontrast.png", 16},
    {"observermode.png", 16},
    {"play.png", 16},
    {"pause.png", 16},
    {"select.png", 16},
    {"select-marquee.png", 16},
    {"zoom.png", 16},
    {"color-picker.png", 16},
    {"to-qml.png", 16},
    {"from-qml.png", 16},
    {"resize_handle.png", 7},
};

QString iconPath(const char *name)
{
    return QLatin1String(":/qml/images/") + QLatin1String(name);
}

void addIconRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const IconEntry &icon : icons)
        QTest::newRow(icon.name) << iconPath(icon.name) << icon.size;
}

quint32 bigEndian32(const QByteArray &bytes, int at)
{
    return (quint32(quint8(bytes.at(at))) << 24) | (quint32(quint8(bytes.at(at + 1))) << 16)
        | (quint32(quint8(bytes.at(at + 2))) << 8) | quint32(quint8(bytes.at(at + 3)));
}

} // namespace

void tst_IconSet::registeredWhenLoaded()
{
    QVERIFY(QFile::exists(QStringLiteral(":/qml/images/zoom-24.png")));
    QVERIFY(QFile::exists(QStringLiteral(":/qml/images/resize_handle.png")));
}

void tst_IconSet::opens_data()
{
    addIconRows();
}

void tst_IconSet::opens()
{
    QFETCH(QString, path);
    QFETCH(int, size);

    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(size, size));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());

    // Transparent background: the corners are clear, and something is drawn.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int last = size - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(qAlpha(argb.pixel(corner)), 0);
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            opaque += qAlpha(argb.pixel(x, y)) == 255 ? 1 : 0;
    }
    QVERIFY2(opaque >= size, qPrintable(QStringLiteral("only %1 opaque pixels").arg(opaque)));
}

void tst_IconSet::pngHeader_data()
{
    addIconRows();
}

// The bytes themselves: 8-bit RGBA (color type 6), not interlaced, as the IHDR chunk says.
void tst_IconSet::pngHeader()
{
    QFETCH(QString, path);
    QFETCH(int, size);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(33);
    QCOMPARE(head.size(), 33);
    QCOMPARE(head.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QCOMPARE(bigEndian32(head, 8), quint32(13));
    QCOMPARE(head.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(bigEndian32(head, 16), quint32(size));
    QCOMPARE(bigEndian32(head, 20), quint32(size));
    QCOMPARE(int(quint8(head.at(24))), 8); // bit depth
    QCOMPARE(int(quint8(head.at(25))), 6); // color type: truecolor with alpha
    QCOMPARE(int(quint8(head.at(28))), 0); // interlace method: none
}

void tst_IconSet::exactlyTheTwenty()
{
    QStringList expected;
    for (const IconEntry &icon : icons)
        expected.append(QLatin1String(icon.name));
    expected.sort();
    QStringList found = QDir(QStringLiteral(":/qml/images")).entryList(QDir::Files);
    found.sort();
    QCOMPARE(found, expected);
}

void tst_IconSet::namesAreExact_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("capital initial") << QStringLiteral(":/qml/images/Zoom-24.png");
    QTest::newRow("capital name") << QStringLiteral(":/qml/images/PLAY.png");
    QTest::newRow("capital extension") << QStringLiteral(":/qml/images/pause.PNG");
    QTest::newRow("capital prefix") << QStringLiteral(":/QML/images/select.png");
    QTest::newRow("capital folder") << QStringLiteral(":/qml/Images/select.png");
    QTest::newRow("hyphen for underscore") << QStringLiteral(":/qml/images/resize-handle.png");
    QTest::newRow("size on the handle") << QStringLiteral(":/qml/images/resize_handle-24.png");
    QTest::newRow("underscore for hyphen") << QStringLiteral(":/qml/images/color_picker.png");
    QTest::newRow("no size suffix on hicontrast")
        << QStringLiteral(":/qml/images/color-picker-hicontrast-24.png");
    QTest::newRow("without the prefix") << QStringLiteral(":/images/zoom.png");
}

void tst_IconSet::namesAreExact()
{
    QFETCH(QString, path);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QImage(path).isNull());
}

void tst_IconSet::registeredAgainAfterRemoval()
{
    const QString path = QStringLiteral(":/qml/images/observermode-24.png");
    Q_CLEANUP_RESOURCE(observericons);
    QVERIFY(!QFile::exists(path));

    registerObserverResources();
    QVERIFY(QFile::exists(path));
    QCOMPARE(QImage(path).size(), QSize(24, 24));
    // A second registration adds nothing that would outlive one removal.
    registerObserverResources();
    QVERIFY(QFile::exists(path));
}

// The plugin library registers its own copy while it is loaded and takes it out on unload. Our
// copy is taken out first, so that only the plugin's can answer.
void tst_IconSet::pluginCarriesItsOwnCopy()
{
#ifndef OBSERVER_PLUGIN_FILE
    QSKIP("the observer plugin is not built");
#else
    const QString path = QStringLiteral(":/qml/images/select-24.png");
    Q_CLEANUP_RESOURCE(observericons);
    QVERIFY(!QFile::exists(path));

    QLibrary plugin(QStringLiteral(OBSERVER_PLUGIN_FILE));
    QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
    const bool whileLoaded = QFile::exists(path);
    const QSize size = QImage(path).size();
    QVERIFY(plugin.unload());
    const bool afterUnload = QFile::exists(path);
    registerObserverResources();

    QVERIFY(whileLoaded);
    QCOMPARE(size, QSize(24, 24));
    QVERIFY(!afterUnload);
#endif
}

OBSERVER_TEST_MAIN(tst_IconSet)
#include "tst_iconset.moc"
