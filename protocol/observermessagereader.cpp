/*
 * Pulls typed fields off one QDataStream whose status serves as the shared error state. The
 * constructor takes the kind, then callers read the fields in wire order, and each read ends in
 * countField(). Lists are read entry by entry, and a list shorter than its count sets the status
 * itself.
 */
#include "observermessagereader.h"

#include <climits>

ObserverMessageReader::ObserverMessageReader(const QByteArray &bytes) : m_stream(bytes)
{
    qint32 kind = 0;
    m_stream >> kind;
    if (ok())
        m_kind = kind;
}

// The stream keeps its first error until it is reset, so the count stops for good at the first bad
// field.
void ObserverMessageReader::countField()
{
    if (ok())
        ++m_fieldsRead;
}

template<typename T> T ObserverMessageReader::readField()
{
    T value {};
    m_stream >> value;
    countField();
    return value;
}

qint32 ObserverMessageReader::readInt()
{
    return readField<qint32>();
}

bool ObserverMessageReader::readBool()
{
    return readField<bool>();
}

double ObserverMessageReader::readDouble()
{
    return readField<double>();
}

QString ObserverMessageReader::readString()
{
    return readField<QString>();
}

QStringList ObserverMessageReader::readStringList()
{
    QStringList list;
    quint32 count = 0;
    m_stream >> count;
    for (quint32 i = 0; i < count && !m_stream.atEnd() && ok(); ++i) {
        QString entry;
        m_stream >> entry;
        if (!ok())
            break;
        list << entry;
    }
    // Running out of bytes exactly between two entries leaves the status Ok: a count of 5 with two
    // entries has to be failed here.
    if (list.size() != int(qMin<quint32>(count, INT_MAX)) && ok())
        m_stream.setStatus(QDataStream::ReadPastEnd);
    countField();
    return list;
}

QColor ObserverMessageReader::readColor()
{
    QColor color;
    // peek() leaves the byte in place for QColor's own reader. An empty rest gives -1, below
    // QColor::Invalid, and fails too.
    const QByteArray spec = m_stream.device()->peek(1);
    const int specValue = spec.isEmpty() ? -1 : int(qint8(spec.at(0)));
    if (specValue >= QColor::Invalid && specValue <= QColor::ExtendedRgb)
        m_stream >> color;
    else
        m_stream.setStatus(QDataStream::ReadCorruptData);
    countField();
    return color;
}

QVector<qint32> ObserverMessageReader::readIds()
{
    QVector<qint32> ids;
    readIdEntries(&ids, nullptr);
    return ids;
}

void ObserverMessageReader::readIdsWithNames(QVector<qint32> *ids, QStringList *names)
{
    readIdEntries(ids, names);
}

// The ids list must come in empty, as its size is compared with the count. A negative count reads
// as an empty list without an error.
void ObserverMessageReader::readIdEntries(QVector<qint32> *ids, QStringList *names)
{
    qint32 count = 0;
    m_stream >> count;
    for (qint32 i = 0; i < count && !m_stream.atEnd() && ok(); ++i) {
        qint32 id = 0;
        m_stream >> id;
        if (names) {
            QString name;
            m_stream >> name;
            // Checked before either append, so that a name cut short drops its id too and both
            // lists stay parallel.
            if (!ok())
                break;
            names->append(name);
        }
        if (!ok())
            break;
        ids->append(id);
    }
    if (ids->size() != qMax(0, count) && ok())
        m_stream.setStatus(QDataStream::ReadPastEnd);
    countField();
}
