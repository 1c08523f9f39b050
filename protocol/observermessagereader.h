#ifndef OBSERVERMESSAGEREADER_H
#define OBSERVERMESSAGEREADER_H

#include <QtCore/qbytearray.h>
#include <QtCore/qdatastream.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>
#include <QtGui/qcolor.h>

// Reads the fields of one observer message, in order, as both ends read them.
//
// The bytes come from the far end: a field that is not there reads as zero, false or empty,
// and no count is trusted beyond the bytes present (Qt's own list readers reserve room for the
// announced count first, so a damaged count would ask for gigabytes). Once a field comes up
// short, ok() is false and every field after it reads empty as well.
class ObserverMessageReader
{
public:
    explicit ObserverMessageReader(const QByteArray &bytes);
    ObserverMessageReader(const ObserverMessageReader &) = delete;
    ObserverMessageReader &operator=(const ObserverMessageReader &) = delete;

    // The kind the message starts with, or -1 when it is too short to hold one.
    qint32 kind() const { return m_kind; }

    qint32 readInt();
    bool readBool();
    double readDouble();
    QString readString();
    // The entries that were there; a list that breaks off before its count ends the reading.
    QStringList readStringList();
    // A colour of a spec QColor knows; any other reads invalid and ends the reading, since
    // QColor's reader would take its number for one of its own.
    QColor readColor();
    // A qint32 count, then that many ids (with a QML id string after each, for names).
    QVector<qint32> readIds();
    void readIdsWithNames(QVector<qint32> *ids, QStringList *names);

    // Every field read so far was there in full.
    bool ok() const { return m_stream.status() == QDataStream::Ok; }
    // How many fields were read in full, counted from the first after the kind.
    int fieldsRead() const { return m_fieldsRead; }

private:
    template<typename T> T readField();
    void countField();
    void readIdEntries(QVector<qint32> *ids, QStringList *names);

    QDataStream m_stream;
    qint32 m_kind = -1;
    int m_fieldsRead = 0;
};

#endif // OBSERVERMESSAGEREADER_H
