// A ListView over a long model costs a screen of delegates, whatever the model's length: this
// program shows a 300 pixel high list of 25 pixel rows over models of different lengths, each
// in a process of its own, and prints how many delegates exist and the process's resident
// memory once shown, after scrolling to the middle and after scrolling to the end.
//
//   listviewbench [--rows=100,100000] [--model=integer|listmodel]
//   listviewbench --one ROWS MODEL     (one measurement; what the first form runs)

#include "qdeclarativehostenvironment.h"
#include "qdeclarativeitemtypes.h"
#include "qdeclarativelistview.h"
#include "qdeclarativeview.h"

#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtWidgets/qapplication.h>

#include <cstdio>

namespace {

// Resident memory of this process in KiB.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The line reads like "VmRSS:   51200 kB": dropping the six-character label and trimming
        // leaves the number as the first word.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    // No such line was found; -1 is printed like any other figure, so a negative size in the table
    // means memory could not be read.
    return -1;
}

// Tells delegates from the content item's other children by the "row" property, which the scene
// below declares on the delegate alone.
int delegates(QDeclarativeListView *list)
{
    int count = 0;
    const QList<QGraphicsItem *> children = list->contentItem()->childItems();
    for (QGraphicsItem *child : children)
        count += child->toGraphicsObject()->property("row").isValid() ? 1 : 0;
    return count;
}

QByteArray scene(int rows, const QByteArray &model)
{
    const QByteArray count = QByteArray::number(rows);
    // The list model starts empty and appends its rows when its component completes. For an
    // integer model this text stays empty and the number itself becomes the list's model.
    const QByteArray modelText = model == "listmodel"
        ? QByteArray("ListModel { id: m; Component.onCompleted: { for (var i = 0; i < ") + count
            + "; ++i) append({ name: 'row ' + i }) } }"
        : QByteArray();
    return "import QtQuick 1.1\n"
           "Rectangle { width: 200; height: 300\n"
        + modelText
        + "\nListView { objectName: 'list'; anchors.fill: parent\n"
          "model: "
        + (model == "listmodel" ? QByteArray("m") : count)
        + "\ndelegate: Rectangle { property int row: index; width: 200; height: 25\n"
          "color: index % 2 ? 'white' : '#eeeeee'\n"
          "Text { anchors.centerIn: parent; text: 'row ' + index } } } }\n";
}

// One measurement, printed as "rows model delegates rss-shown rss-middle rss-end".
int measureOne(int rows, const QByteArray &model)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.qml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(scene(rows, model));
    // Closing flushes the buffered text, so the view reads the whole scene from disk.
    file.close();

    QDeclarativeView view;
    view.setSource(QUrl::fromLocalFile(path));
    if (view.status() != QDeclarativeView::Ready) {
        std::fprintf(stderr, "listviewbench: the scene does not load\n");
        return 1;
    }
    view.show();
    QCoreApplication::processEvents();
    auto *list = view.rootObject()->findChild<QDeclarativeListView *>(QStringLiteral("list"));
    // Checks that the model really holds all its rows; otherwise the figures would describe a
    // shorter list than the one reported.
    if (!list || list->count() != rows) {
        std::fprintf(stderr, "listviewbench: no list of %d rows\n", rows);
        return 1;
    }
    // The shown figures are taken before any scrolling, since delegates made while scrolling could
    // change both the count and the memory.
    const int shown = delegates(list);
    const long rssShown = residentKiB();
    // For 100,000 rows this puts row 50,000 at the top of the list. The events are processed
    // before memory is read, so that work queued by the jump is counted.
    list->positionViewAtIndex(rows / 2, QDeclarativeItemView::Beginning);
    QCoreApplication::processEvents();
    const long rssMiddle = residentKiB();
    list->positionViewAtEnd();
    QCoreApplication::processEvents();
    const int atEnd = delegates(list);
    const long rssEnd = residentKiB();
    // Seven fields separated by single spaces, with two delegate counts, shown and at the end.
    // main() splits the line by position, so a change here needs the same change there.
    std::printf("%d %s %d %d %ld %ld %ld\n", rows, model.constData(), shown, atEnd, rssShown,
                rssMiddle, rssEnd);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QDeclarativeHostEnvironment::prepareApplication();
    QApplication app(argc, argv);
    QDeclarativeItemTypes::registerTypes();
    const QStringList arguments = QCoreApplication::arguments();
    // Handled before the option loop, which would answer "--one" with the usage text.
    if (arguments.value(1) == QLatin1String("--one"))
        return measureOne(arguments.value(2).toInt(), arguments.value(3).toLatin1());

    QList<int> sizes {100, 100000};
    QStringList models {QStringLiteral("integer"), QStringLiteral("listmodel")};
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(QLatin1String("--rows="))) {
            // A given list replaces the defaults: "--rows=100,5000" measures just those two
            // lengths.
            sizes.clear();
            const QStringList parts = argument.mid(7).split(QLatin1Char(','));
            for (const QString &part : parts)
                sizes << part.toInt();
        } else if (argument.startsWith(QLatin1String("--model="))) {
            models = QStringList {argument.mid(8)};
        } else {
            std::fprintf(stderr,
                         "usage: listviewbench [--rows=N,N...] [--model=integer|listmodel]\n");
            return 2;
        }
    }

    std::printf(
        "| model | rows | delegates shown | at the end | RSS shown | RSS middle | RSS end |\n"
        "|---|---:|---:|---:|---:|---:|---:|\n");
    for (const QString &model : qAsConst(models)) {
        for (int rows : qAsConst(sizes)) {
            // Resident memory belongs to a whole process, so a new one for each figure keeps
            // memory left over from one model out of the next.
            QProcess one;
            // Errors from the child go straight to the terminal, while its standard output stays
            // captured for parsing.
            one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            one.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--one"), QString::number(rows), model});
            // Allows ten minutes for one measurement. A child that fails to start, runs too long
            // or returns an error ends the whole run, with the rows printed so far left in place.
            if (!one.waitForFinished(600000) || one.exitCode() != 0)
                return 1;
            const QList<QByteArray> f = one.readAllStandardOutput().trimmed().split(' ');
            if (f.size() != 7)
                return 1;
            // The child prints rows before model, and the table wants them the other way round.
            // Memory arrives in KiB, so 51200 is shown as 50.0 MB.
            std::printf("| %s | %s | %s | %s | %.1f MB | %.1f MB | %.1f MB |\n", f[1].constData(),
                        f[0].constData(), f[2].constData(), f[3].constData(),
                        f[4].toLong() / 1024.0, f[5].toLong() / 1024.0, f[6].toLong() / 1024.0);
        }
    }
    return 0;
}
