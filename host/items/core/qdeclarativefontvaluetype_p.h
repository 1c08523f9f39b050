/*
 * Lets QML read and write the parts of a QFont as properties. Each accessor forwards to the
 * wrapped font, so no state is kept beside it and properties that share one QFont attribute affect
 * each other. The two size setters are defined elsewhere because they filter their input.
 */
#ifndef QDECLARATIVEFONTVALUETYPE_P_H
#define QDECLARATIVEFONTVALUETYPE_P_H

#include <QtCore/qobjectdefs.h>
#include <QtGui/qfont.h>

// The `font` group of a Text: `font.pixelSize`, `font.bold`, `font.weight: Font.DemiBold` ... on
// the QFont itself, which is all the struct holds. Its enumerations are QML's `Font` type.
struct QDeclarativeFontValueType
{
    // Must stay the only field: another one, or a virtual method, would give the struct a layout
    // different from a plain QFont.
    QFont v;
    Q_PROPERTY(QString family READ family WRITE setFamily FINAL)
    Q_PROPERTY(bool bold READ bold WRITE setBold FINAL)
    Q_PROPERTY(bool italic READ italic WRITE setItalic FINAL)
    Q_PROPERTY(bool underline READ underline WRITE setUnderline FINAL)
    Q_PROPERTY(qreal pointSize READ pointSize WRITE setPointSize FINAL)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize FINAL)
    Q_PROPERTY(FontWeight weight READ weight WRITE setWeight FINAL)
    Q_PROPERTY(bool overline READ overline WRITE setOverline FINAL)
    Q_PROPERTY(bool strikeout READ strikeout WRITE setStrikeout FINAL)
    Q_PROPERTY(Capitalization capitalization READ capitalization WRITE setCapitalization FINAL)
    Q_PROPERTY(qreal letterSpacing READ letterSpacing WRITE setLetterSpacing FINAL)
    Q_PROPERTY(qreal wordSpacing READ wordSpacing WRITE setWordSpacing FINAL)
    Q_GADGET
public:
    // The values are QFont's own, so weight() and setWeight() convert with a plain cast. A weight
    // without a name here, such as QFont::Medium, still comes through as its number.
    enum FontWeight {
        Light = QFont::Light,
        Normal = QFont::Normal,
        DemiBold = QFont::DemiBold,
        Bold = QFont::Bold,
        Black = QFont::Black
    };
    Q_ENUM(FontWeight)
    enum Capitalization {
        MixedCase = QFont::MixedCase,
        AllUppercase = QFont::AllUppercase,
        AllLowercase = QFont::AllLowercase,
        SmallCaps = QFont::SmallCaps,
        Capitalize = QFont::Capitalize
    };
    Q_ENUM(Capitalization)

    Q_INVOKABLE QString toString() const;

    QString family() const { return v.family(); }
    void setFamily(const QString &family) { v.setFamily(family); }
    bool bold() const { return v.bold(); }
    // Writes the same attribute as setWeight(), so the later call wins. DemiBold also reads as
    // bold, and setting bold to false turns it into Normal.
    void setBold(bool bold) { v.setBold(bold); }
    bool italic() const { return v.italic(); }
    void setItalic(bool italic) { v.setItalic(italic); }
    bool underline() const { return v.underline(); }
    void setUnderline(bool underline) { v.setUnderline(underline); }
    // QFont holds its size in points or in pixels, not both: once a pixel size is set this reads
    // -1, and pixelSize() does so after a point size.
    qreal pointSize() const { return v.pointSizeF(); }
    void setPointSize(qreal size);
    int pixelSize() const { return v.pixelSize(); }
    void setPixelSize(int size);
    FontWeight weight() const { return FontWeight(v.weight()); }
    void setWeight(FontWeight weight) { v.setWeight(int(weight)); }
    bool overline() const { return v.overline(); }
    void setOverline(bool overline) { v.setOverline(overline); }
    bool strikeout() const { return v.strikeOut(); }
    void setStrikeout(bool strikeout) { v.setStrikeOut(strikeout); }
    Capitalization capitalization() const { return Capitalization(v.capitalization()); }
    void setCapitalization(Capitalization c) { v.setCapitalization(QFont::Capitalization(c)); }
    // Extra pixels between letters and between words.
    qreal letterSpacing() const { return v.letterSpacing(); }
    // Fixes the unit to pixels. The getter returns the bare number, so a font that arrives with
    // percentage spacing reads as a percentage until this is called.
    void setLetterSpacing(qreal spacing) { v.setLetterSpacing(QFont::AbsoluteSpacing, spacing); }
    qreal wordSpacing() const { return v.wordSpacing(); }
    void setWordSpacing(qreal spacing) { v.setWordSpacing(spacing); }
};

#endif // QDECLARATIVEFONTVALUETYPE_P_H
