/*
 * Builds small ELF images in memory, damages them one field at a time and checks what
 * QDeclarativeElfSectionReader makes of each; then does the same with plugin files on disk, whole
 * and cut short. ElfImage lays out an image from the offsets in Format, and its put() and
 * setSection() overwrite fields afterwards. The data functions turn such images into rows, and
 * readExact() hands them to the reader in a buffer of their own length. A refusal must come with a
 * reason, and the row tests also check which kind of refusal it is.
 */
#include "qdeclarativeelfsectionreader.h"
#include "qtbuildinfo.h"
#include "testmain.h"

#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>

#include <memory>

namespace {

using Reader = QDeclarativeElfSectionReader;

// Field offsets of the ELF header and of one section header, for each class, as the ELF format
// defines them; kept apart from the reader's own table so that one checks the other.
struct Format
{
    const char *name;
    bool is64;
    // Byte order of the multi-byte fields; the identification bytes at the start of the header are
    // single bytes and do not depend on it.
    bool bigEndian;

    // Width of the fields that grow with the class: file offsets and sizes. The others written
    // here have the same width in both classes: 2 bytes for shentsize, shnum and shstrndx, 4 for a
    // section's name, type and link.
    quint64 word() const { return is64 ? 8 : 4; }
    quint64 headerSize() const { return is64 ? 64 : 52; }
    quint64 shoff() const { return is64 ? 0x28 : 0x20; }
    quint64 shentsize() const { return is64 ? 0x3a : 0x2e; }
    quint64 shnum() const { return is64 ? 0x3c : 0x30; }
    quint64 shstrndx() const { return is64 ? 0x3e : 0x32; }
    quint64 entrySize() const { return is64 ? 64 : 40; }
    quint64 shName() const { return 0; }
    quint64 shType() const { return 4; }
    // Four fields come before it: name and type with 4 bytes each, then flags and address with one
    // word each. That gives 4 + 4 + 8 + 8 = 24 for ELF64 and 4 + 4 + 4 + 4 = 16 for ELF32.
    quint64 shOffset() const { return is64 ? 24 : 16; }
    quint64 shSize() const { return is64 ? 32 : 20; }
    quint64 shLink() const { return is64 ? 40 : 24; }
};

// The order matters: readSection_data() takes formats[2] as ELF64 little-endian, and
// corruptedHeaderBytesStayInBounds_data() counts to four.
const Format formats[] = {
    {"ELF32 little-endian", false, false},
    {"ELF32 big-endian", false, true},
    {"ELF64 little-endian", true, false},
    {"ELF64 big-endian", true, true},
};

// Section types as the ELF format numbers them. A Nobits section takes up no bytes in the file, so
// its offset and size do not describe data that can be read.
enum : quint32 { Progbits = 1, Strtab = 3, Nobits = 8 };

// What a test says about a section; ElfImage works out the name and data offsets itself.
struct TestSection
{
    QByteArray name;
    quint32 type;
    QByteArray data;
};

// A small ELF file: the header, each section's bytes, the name table, then the section header
// table (entry 0 is the null section, the name table comes last). Fields can be overwritten
// afterwards to make it malformed.
class ElfImage
{
public:
    // Appends the parts in file order, noting each offset before the bytes go in, and fills the
    // header table last, when all offsets are known. An entrySize of 0 means the usual size for
    // the class. The parameters hide the members of the same name, hence this->entrySize in the
    // body: the bare name could still be 0.
    ElfImage(const Format &format, const QList<TestSection> &sections, quint64 entrySize = 0)
        : format(format), entrySize(entrySize ? entrySize : format.entrySize())
    {
        bytes = QByteArray(int(format.headerSize()), '\0');
        bytes[0] = '\x7f';
        bytes[1] = 'E';
        bytes[2] = 'L';
        bytes[3] = 'F';
        // Class and byte order tell the reader how to decode everything after the identification
        // bytes, so they must agree with the Format that put() and the offsets use.
        bytes[4] = char(format.is64 ? 2 : 1);
        bytes[5] = char(format.bigEndian ? 2 : 1);
        bytes[6] = 1;
        put(16, 2, 3); // e_type: shared object
        put(format.is64 ? 0x34 : 0x28, 2, format.headerSize()); // e_ehsize

        // The leading NUL makes offset 0 the empty name. With the sections of pluginSections(),
        // ".text" is at 1, ".qtplugin" at 7, ".data" at 17 and ".shstrtab" at 23, and the table is
        // 33 bytes long.
        QByteArray names(1, '\0');
        QList<quint64> nameOffsets, dataOffsets;
        for (const TestSection &s : sections) {
            dataOffsets.append(quint64(bytes.size()));
            bytes += s.data;
            nameOffsets.append(quint64(names.size()));
            names += s.name + '\0';
        }
        const quint64 namesName = quint64(names.size());
        names += QByteArrayLiteral(".shstrtab") + '\0';
        const quint64 namesOffset = quint64(bytes.size());
        bytes += names;

        // Two more than the caller's sections, for the null entry and the name table: three
        // sections give a count of 5 and a namesIndex of 4.
        count = sections.size() + 2;
        namesIndex = count - 1;
        tableOffset = quint64(bytes.size());
        // Filled with zeros, which makes entry 0 the null section and leaves fields that are not
        // set below at 0. tableOffset must be set and the room appended before setSection() can
        // write.
        bytes += QByteArray(int(count * this->entrySize), '\0');
        put(format.shoff(), format.word(), tableOffset);
        put(format.shentsize(), 2, this->entrySize);
        put(format.shnum(), 2, quint64(count));
        put(format.shstrndx(), 2, quint64(namesIndex));
        // The caller's section i becomes entry i + 1, because entry 0 is the null section.
        for (int i = 0; i < sections.size(); ++i) {
            setSection(i + 1, format.shName(), 4, nameOffsets.at(i));
            setSection(i + 1, format.shType(), 4, sections.at(i).type);
            setSection(i + 1, format.shOffset(), format.word(), dataOffsets.at(i));
            setSection(i + 1, format.shSize(), format.word(), quint64(sections.at(i).data.size()));
        }
        setSection(namesIndex, format.shName(), 4, namesName);
        setSection(namesIndex, format.shType(), 4, Strtab);
        setSection(namesIndex, format.shOffset(), format.word(), namesOffset);
        setSection(namesIndex, format.shSize(), format.word(), quint64(names.size()));
    }

    // Writes the lowest `width` bytes of value in the image's byte order; higher bits are dropped.
    // For example, 0x0102 with width 2 becomes 01 02 in big-endian, where the first shift is 8,
    // and 02 01 in little-endian, where it is 0.
    void put(quint64 offset, quint64 width, quint64 value)
    {
        for (quint64 i = 0; i < width; ++i) {
            const quint64 shift = 8 * (format.bigEndian ? width - 1 - i : i);
            bytes[int(offset + i)] = char((value >> shift) & 0xff);
        }
    }
    // Finds the field from the entry size of this image, not that of the format, so it also works
    // with larger entries. The type of section 2 in a plain ELF64 image is at tableOffset + 2 * 64
    // + 4.
    void setSection(int index, quint64 field, quint64 width, quint64 value)
    {
        put(tableOffset + quint64(index) * entrySize + field, width, value);
    }
    // The largest value a word-sized field can hold. In ELF64 adding anything to it wraps around
    // in 64 bits, which is what the overflow rows rely on.
    quint64 maxWord() const { return format.is64 ? ~quint64(0) : 0xffffffffu; }

    Format format;
    quint64 entrySize;
    // Open to the tests, which change identification bytes directly and pass the finished image
    // on.
    QByteArray bytes;
    // Entries in the section header table, with the null section and the name table included.
    int count = 0;
    int namesIndex = 0;
    quint64 tableOffset = 0;
};

// The text compiled into this test, used both as section data and as the expected result.
const QByteArray verificationText = QByteArrayLiteral(OBSERVER_PLUGIN_VERIFICATION_DATA);

// Puts ".qtplugin" between two other sections, so that the reader has to search for it. Its entry
// is number 2, after the null section and ".text", and the rows that damage it rely on that index.
// The default data ends in a NUL, which is not part of the expected text.
QList<TestSection> pluginSections(const QByteArray &pluginData = verificationText + '\0')
{
    return {{".text", Progbits, QByteArray(24, '\x90')},
            {".qtplugin", Progbits, pluginData},
            {".data", Progbits, QByteArrayLiteral("data")}};
}

// Runs the reader on an exact-size copy, so that the sanitizers see any read past the end.
Reader::Result readExact(const QByteArray &bytes, qint64 length, QByteArray *contents,
                         QString *reason)
{
    // Length 0 still gets a buffer of one byte, though the reader is told 0. A length above
    // bytes.size() would make the copy itself read too far, so callers stay at or below it.
    std::unique_ptr<char[]> copy(new char[size_t(qMax<qint64>(length, 1))]);
    memcpy(copy.get(), bytes.constData(), size_t(length));
    return Reader::readSection(copy.get(), length, ".qtplugin", contents, reason);
}

QString pluginPath(const char *name)
{
    return QStringLiteral(OBSERVER_TEST_PLUGIN_DIR "/lib") + QLatin1String(name)
        + QStringLiteral(".so");
}

} // namespace

// QTest columns and QFETCH need the type known to the meta-type system. The macro specializes a Qt
// template, so it has to stand outside the anonymous namespace and before the first use of the
// type as a column.
Q_DECLARE_METATYPE(QDeclarativeElfSectionReader::Result)

class tst_ElfSectionReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readSection_data();
    void readSection();
    void truncatedImagesAreRefused_data();
    void truncatedImagesAreRefused();
    void corruptedHeaderBytesStayInBounds_data();
    void corruptedHeaderBytesStayInBounds();
    void readFile_data();
    void readFile();
    void truncatedPluginFile();
};

// Damage to the identification bytes is tried on one format, everything else on all four. Each row
// gives the expected result and, for a refusal, a part of the reason, so that an image refused for
// a different cause does not pass.
void tst_ElfSectionReader::readSection_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<Reader::Result>("result");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reasonPart");

    QTest::newRow("empty") << QByteArray() << Reader::NotElf << QByteArray() << "not an ELF";
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of "ELF" would be one. Four correct bytes are still reported as no ELF file, not as a
    // malformed one.
    QTest::newRow("magic only") << QByteArrayLiteral("\x7f"
                                                     "ELF")
                                << Reader::NotElf << QByteArray() << "not an ELF";
    QTest::newRow("text file") << QByteArrayLiteral("pattern=QT_PLUGIN_VERIFICATION_DATA\n")
                               << Reader::NotElf << QByteArray() << "not an ELF";

    const Format &f64 = formats[2];
    {
        ElfImage image(f64, pluginSections());
        image.bytes[4] = 3;
        QTest::newRow("unknown class")
            << image.bytes << Reader::Malformed << QByteArray() << "class 3";
    }
    {
        ElfImage image(f64, pluginSections());
        image.bytes[5] = 0;
        QTest::newRow("unknown byte order")
            << image.bytes << Reader::Malformed << QByteArray() << "byte order 0";
    }
    {
        ElfImage image(f64, pluginSections());
        image.bytes[6] = 0;
        QTest::newRow("unknown version")
            << image.bytes << Reader::Malformed << QByteArray() << "version 0";
    }

    for (const Format &f : formats) {
        // Puts the format's name before the case, so that the row names stay distinct across the
        // four formats.
        auto row = [&f](const char *what) -> QTestData & {
            return QTest::newRow(
                qPrintable(QLatin1String(f.name) + QLatin1String(": ") + QLatin1String(what)));
        };
        // Fills the contents column of refused rows; readSection() compares that column only when
        // the result is Found.
        const QByteArray none;
        row("found") << ElfImage(f, pluginSections()).bytes << Reader::Found << verificationText
                     << QString();
        row("text ends at the first NUL")
            << ElfImage(f, pluginSections(QByteArrayLiteral("abc\0def\0"))).bytes << Reader::Found
            << QByteArrayLiteral("abc") << QString();
        row("text without NUL") << ElfImage(f, pluginSections(QByteArrayLiteral("abc"))).bytes
                                << Reader::Found << QByteArrayLiteral("abc") << QString();
        row("empty section") << ElfImage(f, pluginSections(QByteArray())).bytes << Reader::Found
                             << QByteArray() << QString();
        // The header states the entry size, and the reader must step by it: with ELF64 the entries
        // are 80 bytes apart here, and a fixed step of 64 would miss the later ones.
        row("larger header entries") << ElfImage(f, pluginSections(), f.entrySize() + 16).bytes
                                     << Reader::Found << verificationText << QString();
        row("section as large as allowed")
            << ElfImage(f, pluginSections(QByteArray(int(Reader::MaxSectionSize), 'x'))).bytes
            << Reader::Found << QByteArray(int(Reader::MaxSectionSize), 'x') << QString();
        {
            ElfImage image(f, pluginSections());
            // Section 0 carries the count and the name table's index.
            image.put(f.shnum(), 2, 0);
            // A count of 0 and an index of 0xffff are the ELF format's signs that the real values
            // are in section 0: the count in its size field, which is one word wide, and the index
            // in its link field, which has 4 bytes in both classes.
            image.put(f.shstrndx(), 2, 0xffff);
            image.setSection(0, f.shSize(), f.word(), quint64(image.count));
            image.setSection(0, f.shLink(), 4, quint64(image.namesIndex));
            row("extended section numbering")
                << image.bytes << Reader::Found << verificationText << QString();
        }

        row("no such section") << ElfImage(f, {{".text", Progbits, QByteArray(8, 'x')}}).bytes
                               << Reader::NoSection << none << "no \".qtplugin\" section";
        // One name lacks the last letter, one has a letter more and one lacks the dot, so
        // comparing only a prefix or a suffix would give a false match.
        row("only similar names") << ElfImage(f,
                                              {{".qtplugi", Progbits, verificationText},
                                               {".qtplugin2", Progbits, verificationText},
                                               {"qtplugin", Progbits, verificationText}})
                                         .bytes
                                  << Reader::NoSection << none << "no \".qtplugin\" section";
        {
            ElfImage image(f, pluginSections());
            image.put(f.shoff(), f.word(), 0);
            row("no section headers")
                << image.bytes << Reader::NoSection << none << "no section headers";
        }
        {
            ElfImage image(f, pluginSections());
            image.put(f.shstrndx(), 2, 0);
            row("no name table") << image.bytes << Reader::NoSection << none
                                 << "no section name table";
        }

        // One byte less than the header, 63 or 51. The identification bytes are intact, so the
        // image counts as a damaged ELF file.
        row("truncated header") << ElfImage(f, pluginSections()).bytes.left(int(f.headerSize() - 1))
                                << Reader::Malformed << none << "header is truncated";
        {
            ElfImage image(f, pluginSections());
            image.put(f.shentsize(), 2, f.entrySize() - 1);
            row("header entries too small")
                << image.bytes << Reader::Malformed << none << "too small";
        }
        {
            ElfImage image(f, pluginSections());
            // The table starts inside the file but only one byte of it fits, so checking the start
            // alone is not enough.
            image.put(f.shoff(), f.word(), quint64(image.bytes.size()) - 1);
            row("section headers past the end")
                << image.bytes << Reader::Malformed << none << "outside the file";
        }
        {
            ElfImage image(f, pluginSections());
            // In ELF64 the end of the table wraps around: the largest offset plus 5 * 64 bytes
            // gives 319, which would look like a place inside the file.
            image.put(f.shoff(), f.word(), image.maxWord());
            row("section header offset at the limit")
                << image.bytes << Reader::Malformed << none << "outside the file";
        }
        {
            ElfImage image(f, pluginSections());
            image.put(f.shnum(), 2, 0xff00);
            row("more sections than the file holds")
                << image.bytes << Reader::Malformed << none << "outside the file";
        }
        {
            ElfImage image(f, pluginSections());
            image.put(f.shnum(), 2, 0);
            // In ELF64 the count times the entry size does not fit in 64 bits either, so the
            // bounds check has to hold without trusting that product.
            image.setSection(0, f.shSize(), f.word(), image.maxWord());
            row("huge extended section count")
                << image.bytes << Reader::Malformed << none << "outside the file";
        }
        {
            ElfImage image(f, pluginSections());
            // Entries run from 0 to count - 1, so count is the first index that is out of range.
            image.put(f.shstrndx(), 2, quint64(image.count));
            row("name table index out of range")
                << image.bytes << Reader::Malformed << none << "out of range";
        }
        {
            ElfImage image(f, pluginSections());
            image.put(f.shstrndx(), 2, 0xffff);
            image.setSection(0, f.shLink(), 4, 0xfffffff0u);
            row("extended name table index out of range")
                << image.bytes << Reader::Malformed << none << "out of range";
        }
        {
            ElfImage image(f, pluginSections());
            // The name table has 33 bytes, so in ELF64 this offset plus the size wraps around to
            // 30. In ELF32 the offset is simply far past the end.
            image.setSection(image.namesIndex, f.shOffset(), f.word(), image.maxWord() - 2);
            row("name table past the end")
                << image.bytes << Reader::Malformed << none << "name table lies outside";
        }
        {
            ElfImage image(f, pluginSections());
            image.setSection(image.namesIndex, f.shSize(), f.word(), image.maxWord());
            row("name table size overflows")
                << image.bytes << Reader::Malformed << none << "name table lies outside";
        }
        {
            ElfImage image(f, pluginSections());
            // The offset and size are still good; the type alone must keep the reader from taking
            // names from there.
            image.setSection(image.namesIndex, f.shType(), 4, Nobits);
            row("name table without bytes")
                << image.bytes << Reader::Malformed << none << "name table lies outside";
        }
        {
            ElfImage image(f, pluginSections());
            // Entry 1 is ".text", not the section asked for. The search meets it first and is
            // expected to stop there as malformed, although ".qtplugin" after it is intact.
            image.setSection(1, f.shName(), 4, 0xfffffff0u);
            row("name outside the name table")
                << image.bytes << Reader::Malformed << none << "section 1 has its name";
        }
        {
            // The name table "\0.qtplugin\0.shstrtab\0" cut just before the NUL that ends
            // ".qtplugin": the name must not match by running past the table. The table's own
            // name moves to the empty string at offset 0 so that it stays inside.
            ElfImage image(f, {{".qtplugin", Progbits, verificationText}});
            // The name fills bytes 1 to 9, so a size of 10 keeps all its letters and drops only
            // the NUL at offset 10.
            image.setSection(image.namesIndex, f.shSize(), f.word(), 10);
            image.setSection(image.namesIndex, f.shName(), 4, 0);
            row("name cut off by the end of the name table")
                << image.bytes << Reader::NoSection << none << "no \".qtplugin\" section";
        }
        {
            ElfImage image(f, pluginSections());
            image.setSection(2, f.shType(), 4, Nobits);
            row("section without bytes")
                << image.bytes << Reader::Malformed << none << "holds no data";
        }
        {
            ElfImage image(f, pluginSections());
            // The offset equals the file size, which leaves room for no data at all, so even one
            // byte is too much.
            image.setSection(2, f.shOffset(), f.word(), quint64(image.bytes.size()));
            image.setSection(2, f.shSize(), f.word(), 1);
            row("section past the end")
                << image.bytes << Reader::Malformed << none << "section lies outside the file";
        }
        {
            ElfImage image(f, pluginSections());
            image.setSection(2, f.shSize(), f.word(), image.maxWord());
            row("section size overflows")
                << image.bytes << Reader::Malformed << none << "section lies outside the file";
        }
        // One byte more than the largest section accepted above, which pins the limit from both
        // sides.
        row("section too large")
            << ElfImage(f, pluginSections(QByteArray(int(Reader::MaxSectionSize) + 1, 'x'))).bytes
            << Reader::Malformed << none << "too large";
    }
}

void tst_ElfSectionReader::readSection()
{
    QFETCH(QByteArray, image);
    QFETCH(Reader::Result, result);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reasonPart);

    // A marker that shows whether the reader wrote to the output: after a refusal it must still be
    // there, and after a find it must be replaced, even by an empty text.
    QByteArray found = QByteArrayLiteral("untouched");
    QString reason;
    QCOMPARE(readExact(image, image.size(), &found, &reason), result);
    if (result == Reader::Found) {
        QCOMPARE(found, contents);
        QVERIFY(reason.isEmpty());
    } else {
        QCOMPARE(found, QByteArrayLiteral("untouched"));
        QVERIFY2(reason.contains(reasonPart), qPrintable(reason));
    }
}

void tst_ElfSectionReader::truncatedImagesAreRefused_data()
{
    QTest::addColumn<QByteArray>("image");
    for (const Format &f : formats)
        QTest::newRow(f.name) << ElfImage(f, pluginSections()).bytes;
}

void tst_ElfSectionReader::truncatedImagesAreRefused()
{
    // The section header table ends the file, so no proper prefix holds all of it.
    QFETCH(QByteArray, image);
    for (qint64 length = 0; length < image.size(); ++length) {
        QByteArray contents;
        QString reason;
        const Reader::Result r = readExact(image, length, &contents, &reason);
        QVERIFY2(r == Reader::NotElf || r == Reader::Malformed,
                 qPrintable(QStringLiteral("length %1: %2").arg(length).arg(reason)));
        QVERIFY(!reason.isEmpty());
    }
}

void tst_ElfSectionReader::corruptedHeaderBytesStayInBounds_data()
{
    QTest::addColumn<int>("format");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(formats[i].name) << i;
}

void tst_ElfSectionReader::corruptedHeaderBytesStayInBounds()
{
    // Every byte of the ELF header and of the section header table set to a few telling values:
    // whatever the reader makes of it, it reads only inside the image and copies only from it.
    QFETCH(int, format);
    const ElfImage image(formats[format], pluginSections());
    // The header and the table only; the section data and the names between them are left alone.
    // In ELF64 that is 64 + 5 * 64 = 384 positions, each tried with five values.
    QList<qint64> positions;
    for (qint64 i = 0; i < qint64(image.format.headerSize()); ++i)
        positions.append(i);
    for (qint64 i = qint64(image.tableOffset); i < image.bytes.size(); ++i)
        positions.append(i);
    for (qint64 position : qAsConst(positions)) {
        for (char value : {'\x00', '\x01', '\x7f', '\x80', '\xff'}) {
            // A fresh copy each time, so that exactly one byte is changed and damage does not add
            // up.
            QByteArray corrupt = image.bytes;
            corrupt[int(position)] = value;
            QByteArray contents;
            QString reason;
            const Reader::Result r = readExact(corrupt, corrupt.size(), &contents, &reason);
            // Finding the section is a valid outcome, since some fields do not matter to the
            // reader and some values equal the byte already there. The contents may then differ
            // from the verification text, so only their size and origin are checked.
            if (r == Reader::Found) {
                QVERIFY(contents.size() <= Reader::MaxSectionSize);
                QVERIFY(corrupt.contains(contents));
            } else {
                QVERIFY2(!reason.isEmpty(), qPrintable(QString::number(position)));
            }
        }
    }
}

void tst_ElfSectionReader::readFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Reader::Result>("result");
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("plugin built here")
        << pluginPath("tst_goodplugin") << Reader::Found << verificationText;
    // Expects the text just as that plugin holds it: the reader returns it without judging whether
    // it fits this build. The extra QByteArray is needed because replace() changes the object it
    // is called on and verificationText is const.
    QTest::newRow("plugin with a changed text")
        << pluginPath("tst_debugmismatchplugin") << Reader::Found
        << QByteArray(verificationText).replace("debug=false", "debug=true");
    QTest::newRow("plugin without the section")
        << pluginPath("tst_nosectionplugin") << Reader::NoSection << QByteArray();
    // A real ELF file that has the verification text compiled in as ordinary data, but no section
    // of that name: the section's name decides, not the text.
    QTest::newRow("this test program")
        << QCoreApplication::applicationFilePath() << Reader::NoSection << QByteArray();
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/libnothing.so")
                                  << Reader::Unreadable << QByteArray();
    QTest::newRow("directory") << QStringLiteral(OBSERVER_TEST_PLUGIN_DIR) << Reader::Unreadable
                               << QByteArray();
}

void tst_ElfSectionReader::readFile()
{
    QFETCH(QString, fileName);
    QFETCH(Reader::Result, result);
    QFETCH(QByteArray, contents);

    QByteArray found;
    QString reason;
    // Uses the overload that takes a file name, so opening and reading the file are tested too; a
    // failure there is reported as Unreadable, with a reason.
    QCOMPARE(Reader::readSection(fileName, ".qtplugin", &found, &reason), result);
    if (result == Reader::Found)
        QCOMPARE(found, contents);
    else
        QVERIFY(!reason.isEmpty());
}

void tst_ElfSectionReader::truncatedPluginFile()
{
    // A real plugin cut short: the start (headers), every length near the end (where the section
    // header table sits) and a spread in between.
    QFile file(pluginPath("tst_goodplugin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > 1024);

    QByteArray contents;
    QString reason;
    // The whole file must be read correctly first; otherwise the refusals below could have a cause
    // other than the cut.
    QCOMPARE(readExact(bytes, bytes.size(), &contents, &reason), Reader::Found);
    QCOMPARE(contents, verificationText);

    QList<qint64> lengths;
    for (qint64 n = 0; n <= 256; ++n)
        lengths.append(n);
    // For a file of 20000 bytes this adds 257, 5256, 10255 and 15254, and the next loop takes each
    // length from 15904 to 19999. If the file has 4353 bytes or fewer, this loop adds nothing and
    // the next one starts at 257, so every length is tried.
    for (qint64 n = 257; n < bytes.size() - 4096; n += 4999)
        lengths.append(n);
    for (qint64 n = qMax<qint64>(257, bytes.size() - 4096); n < bytes.size(); ++n)
        lengths.append(n);
    for (qint64 length : qAsConst(lengths)) {
        const Reader::Result r = readExact(bytes, length, &contents, &reason);
        // Holds as long as the section header table reaches to the end of the plugin file, since
        // then even a cut of one byte takes away part of it.
        QVERIFY2(r == Reader::NotElf || r == Reader::Malformed,
                 qPrintable(QStringLiteral("length %1: %2").arg(length).arg(reason)));
    }
}

OBSERVER_TEST_MAIN(tst_ElfSectionReader)

#include "tst_elfsectionreader.moc"
