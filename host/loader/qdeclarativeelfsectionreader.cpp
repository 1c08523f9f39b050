/*
 * Looks up one section by name in an ELF image and copies its text out. The file overload maps the
 * file and hands the bytes to the in-memory overload, which checks the identification bytes, picks
 * a 32-bit or 64-bit field layout, locates the section header table and then the name table, and
 * walks the headers until a name matches. The checks must run in the order written, because later
 * ones subtract, divide or index with values that earlier ones have bounded.
 */
#include "qdeclarativeelfsectionreader.h"

#include <QtCore/qfile.h>

#include <cstring>

namespace {

// Offsets and sizes of the fields we read, for 32-bit and 64-bit files.
struct ElfLayout
{
    quint64 headerSize;
    quint64 shoff;
    quint64 shentsize;
    quint64 shnum;
    quint64 shstrndx;
    quint64 sectionHeaderSize;
    quint64 shName;
    quint64 shType;
    quint64 shOffset;
    quint64 shSize;
    quint64 shLink;
    quint64 wordSize; // of addresses, offsets and sizes
};

// The values follow the field order of ElfLayout. A section's file offset sits at 16 in a 32-bit
// section header and at 24 in a 64-bit one, because the flags and address before it grow from 4 to
// 8 bytes each.
constexpr ElfLayout layout32 = {52, 0x20, 0x2e, 0x30, 0x32, 40, 0, 4, 16, 20, 24, 4};
constexpr ElfLayout layout64 = {64, 0x28, 0x3a, 0x3c, 0x3e, 64, 0, 4, 24, 32, 40, 8};

constexpr quint32 sectionTypeNoBits = 8; // SHT_NOBITS: occupies no bytes of the file
constexpr quint64 extendedIndex = 0xffff; // SHN_XINDEX: the real index sits in section 0

// Bounds-checked reads of the image; every accessor fails instead of reading past the end.
class ElfImage
{
public:
    ElfImage(const uchar *data, quint64 size, const ElfLayout &layout, bool bigEndian)
        : m_data(data), m_size(size), m_layout(layout), m_bigEndian(bigEndian)
    {
    }

    const ElfLayout &layout() const { return m_layout; }
    quint64 size() const { return m_size; }
    const uchar *data() const { return m_data; }

    bool contains(quint64 offset, quint64 length) const
    {
        // The subtraction cannot wrap because the offset is tested first, whereas offset + length
        // could. With 100 bytes, offset 90 and length 20, the test 20 <= 10 fails.
        return offset <= m_size && length <= m_size - offset;
    }

    bool read(quint64 offset, quint64 width, quint64 *value) const
    {
        if (!contains(offset, width))
            return false;
        quint64 v = 0;
        for (quint64 i = 0; i < width; ++i) {
            // The most significant byte is taken first in either order. The little-endian bytes 34
            // 12 are read from the end, giving 0x12 and then 0x1234.
            const quint64 byte = m_data[offset + (m_bigEndian ? i : width - 1 - i)];
            v = (v << 8) | byte;
        }
        *value = v;
        return true;
    }

    bool readWord(quint64 offset, quint64 *value) const
    {
        return read(offset, m_layout.wordSize, value);
    }

private:
    const uchar *m_data;
    quint64 m_size;
    // Held by reference, so the layout must outlive the image; the two file-level constants do.
    const ElfLayout &m_layout;
    bool m_bigEndian;
};

struct SectionHeader
{
    quint64 name = 0;
    quint64 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
    quint64 link = 0;
};

// Reads header number index of a table already checked to lie inside the image.
SectionHeader sectionHeader(const ElfImage &image, quint64 tableOffset, quint64 entrySize,
                            quint64 index)
{
    const ElfLayout &l = image.layout();
    // The reads below ignore their results, which is sound only while the caller has checked the
    // table and entrySize is at least sectionHeaderSize.
    const quint64 base = tableOffset + index * entrySize;
    SectionHeader h;
    image.read(base + l.shName, 4, &h.name);
    image.read(base + l.shType, 4, &h.type);
    image.readWord(base + l.shOffset, &h.offset);
    image.readWord(base + l.shSize, &h.size);
    image.read(base + l.shLink, 4, &h.link);
    return h;
}

// Whether the NUL-terminated name at offset of the name table equals wanted.
bool nameMatches(const ElfImage &image, const SectionHeader &names, quint64 offset,
                 const char *wanted, quint64 wantedLength)
{
    // The name and its terminating NUL must both lie inside the name table.
    if (offset >= names.size || wantedLength + 1 > names.size - offset)
        return false;
    const uchar *name = image.data() + names.offset + offset;
    // Testing the NUL rejects longer names with the same start: ".qtplugin2" does not match
    // ".qtplugin".
    return std::memcmp(name, wanted, wantedLength) == 0 && name[wantedLength] == 0;
}

} // namespace

QDeclarativeElfSectionReader::Result
QDeclarativeElfSectionReader::readSection(const char *data, qint64 size, const char *sectionName,
                                          QByteArray *contents, QString *reason)
{
    auto result = [reason](Result r, const QString &why) {
        if (reason)
            *reason = why;
        return r;
    };

    static const uchar magic[4] = {0x7f, 'E', 'L', 'F'};
    const auto *bytes = reinterpret_cast<const uchar *>(data);
    // The size test comes before the comparison and also covers the identification bytes 4 to 6
    // read below.
    if (!data || size < 16 || std::memcmp(bytes, magic, 4) != 0)
        return result(NotElf, tr("not an ELF file"));

    const uchar elfClass = bytes[4];
    const uchar encoding = bytes[5];
    if (elfClass != 1 && elfClass != 2)
        return result(Malformed, tr("unknown ELF class %1").arg(int(elfClass)));
    if (encoding != 1 && encoding != 2)
        return result(Malformed, tr("unknown ELF byte order %1").arg(int(encoding)));
    if (bytes[6] != 1)
        return result(Malformed, tr("unknown ELF version %1").arg(int(bytes[6])));

    const ElfImage image(bytes, quint64(size), elfClass == 1 ? layout32 : layout64, encoding == 2);
    const ElfLayout &l = image.layout();
    // Once the whole header fits, the four reads below cannot fail: the last field ends at 52 in
    // the 32-bit layout and at 64 in the 64-bit one, exactly headerSize.
    if (!image.contains(0, l.headerSize))
        return result(Malformed, tr("the ELF header is truncated"));

    quint64 tableOffset = 0;
    quint64 entrySize = 0;
    quint64 count = 0;
    quint64 namesIndex = 0;
    image.readWord(l.shoff, &tableOffset);
    image.read(l.shentsize, 2, &entrySize);
    image.read(l.shnum, 2, &count);
    image.read(l.shstrndx, 2, &namesIndex);

    const QString name = QString::fromLatin1(sectionName);
    if (tableOffset == 0)
        return result(NoSection, tr("no section headers, so no \"%1\" section").arg(name));
    // Larger entries are accepted and stepped over by entrySize. Refusing smaller ones also keeps
    // the divisor below from being zero.
    if (entrySize < l.sectionHeaderSize)
        return result(Malformed, tr("section headers of %1 bytes are too small").arg(entrySize));
    // One entry must fit before section 0 is read, and this also keeps image.size() - tableOffset
    // from wrapping.
    if (!image.contains(tableOffset, entrySize))
        return result(Malformed, tr("the section headers lie outside the file"));

    // With very many sections the count and the name table's index live in section 0.
    const SectionHeader first = sectionHeader(image, tableOffset, entrySize, 0);
    if (count == 0)
        count = first.size;
    if (namesIndex == extendedIndex)
        namesIndex = first.link;
    // Dividing rather than multiplying: count comes from the file and may be huge.
    if (count == 0 || count > (image.size() - tableOffset) / entrySize)
        return result(Malformed, tr("the section header table lies outside the file"));
    if (namesIndex == 0)
        return result(NoSection, tr("no section name table, so no \"%1\" section").arg(name));
    if (namesIndex >= count)
        return result(Malformed,
                      tr("the section name table index %1 is out of range").arg(namesIndex));

    const SectionHeader names = sectionHeader(image, tableOffset, entrySize, namesIndex);
    // nameMatches adds names.offset to the raw pointer without checking it against the image, so
    // the whole name table must be known to fit here.
    if (names.type == sectionTypeNoBits || !image.contains(names.offset, names.size))
        return result(Malformed, tr("the section name table lies outside the file"));

    const quint64 nameLength = std::strlen(sectionName);
    for (quint64 i = 0; i < count; ++i) {
        const SectionHeader h = sectionHeader(image, tableOffset, entrySize, i);
        // One bad name offset met before the match condemns the file, and an empty name table
        // fails at section 0.
        if (h.name >= names.size)
            return result(Malformed, tr("section %1 has its name outside the name table").arg(i));
        if (!nameMatches(image, names, h.name, sectionName, nameLength))
            continue;
        if (h.type == sectionTypeNoBits)
            return result(Malformed, tr("the \"%1\" section holds no data").arg(name));
        if (!image.contains(h.offset, h.size))
            return result(Malformed, tr("the \"%1\" section lies outside the file").arg(name));
        // The limit also keeps the length within the int that is passed to QByteArray.
        if (h.size > quint64(MaxSectionSize))
            return result(Malformed,
                          tr("the \"%1\" section is too large (%2 bytes)").arg(name).arg(h.size));
        const char *text = data + h.offset;
        const void *nul = std::memchr(text, 0, h.size);
        // Without a NUL the whole section is the text; a section of size 0 gives empty contents
        // and still counts as Found.
        const qint64 length = nul ? static_cast<const char *>(nul) - text : qint64(h.size);
        if (contents)
            *contents = QByteArray(text, int(length));
        if (reason)
            reason->clear();
        return Found;
    }
    return result(NoSection, tr("no \"%1\" section").arg(name));
}

QDeclarativeElfSectionReader::Result
QDeclarativeElfSectionReader::readSection(const QString &fileName, const char *sectionName,
                                          QByteArray *contents, QString *reason)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return Unreadable;
    }
    const qint64 size = file.size();
    if (size < 16) // too short for an ELF header; mapping an empty file would fail
        return readSection(nullptr, 0, sectionName, contents, reason);
    const uchar *data = file.map(0, size);
    if (!data) {
        if (reason)
            *reason = file.errorString();
        return Unreadable;
    }
    const Result r =
        readSection(reinterpret_cast<const char *>(data), size, sectionName, contents, reason);
    // contents holds its own copy of the bytes, so it stays valid after the mapping goes.
    file.unmap(const_cast<uchar *>(data));
    return r;
}
