/*
 * Exposes palette roles to QML as read-only colour properties, with the colour group as the only
 * setting. Each colour getter passes its role to color(), which looks it up for the current group.
 * The object keeps no colours of its own, so bindings stay current only because paletteChanged()
 * makes them read again.
 */
#ifndef QDECLARATIVESYSTEMPALETTE_H
#define QDECLARATIVESYSTEMPALETTE_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpalette.h>

// The application's palette, in one colour group, for scenes that look like the desktop around
// them. The colours follow the application's palette when it changes.
class DECLARATIVEHOST_EXPORT QDeclarativeSystemPalette : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ColorGroup colorGroup READ colorGroup WRITE setColorGroup NOTIFY paletteChanged)
    Q_PROPERTY(QColor window READ window NOTIFY paletteChanged)
    Q_PROPERTY(QColor windowText READ windowText NOTIFY paletteChanged)
    Q_PROPERTY(QColor base READ base NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor alternateBase READ alternateBase NOTIFY paletteChanged)
    Q_PROPERTY(QColor button READ button NOTIFY paletteChanged)
    Q_PROPERTY(QColor buttonText READ buttonText NOTIFY paletteChanged)
    Q_PROPERTY(QColor light READ light NOTIFY paletteChanged)
    Q_PROPERTY(QColor midlight READ midlight NOTIFY paletteChanged)
    Q_PROPERTY(QColor dark READ dark NOTIFY paletteChanged)
    Q_PROPERTY(QColor mid READ mid NOTIFY paletteChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY paletteChanged)
    Q_PROPERTY(QColor highlight READ highlight NOTIFY paletteChanged)
    Q_PROPERTY(QColor highlightedText READ highlightedText NOTIFY paletteChanged)
public:
    // The values are taken from QPalette, which lets color() cast a group straight to
    // QPalette::ColorGroup. A new entry has to keep that match.
    enum ColorGroup {
        Active = QPalette::Active,
        Inactive = QPalette::Inactive,
        Disabled = QPalette::Disabled
    };
    // Registers the names with the meta-object system, so that QML can use them for the property.
    Q_ENUM(ColorGroup)

    explicit QDeclarativeSystemPalette(QObject *parent = nullptr);
    ~QDeclarativeSystemPalette() override;

    ColorGroup colorGroup() const { return m_group; }
    // Setting the current group again emits nothing.
    void setColorGroup(ColorGroup group);

    // To add a role, write a getter like these and a property that names paletteChanged() as its
    // notifier; without the notifier, bindings would keep the old colour after a theme switch.
    QColor window() const { return color(QPalette::Window); }
    QColor windowText() const { return color(QPalette::WindowText); }
    QColor base() const { return color(QPalette::Base); }
    QColor text() const { return color(QPalette::Text); }
    QColor alternateBase() const { return color(QPalette::AlternateBase); }
    QColor button() const { return color(QPalette::Button); }
    QColor buttonText() const { return color(QPalette::ButtonText); }
    QColor light() const { return color(QPalette::Light); }
    QColor midlight() const { return color(QPalette::Midlight); }
    QColor dark() const { return color(QPalette::Dark); }
    QColor mid() const { return color(QPalette::Mid); }
    QColor shadow() const { return color(QPalette::Shadow); }
    QColor highlight() const { return color(QPalette::Highlight); }
    QColor highlightedText() const { return color(QPalette::HighlightedText); }

Q_SIGNALS:
    // Serves the group and all the colours: emitted for a new group, and passed on from the
    // application when its palette changes.
    void paletteChanged();

private:
    // The one place where the group is applied, shared by all the getters above.
    QColor color(QPalette::ColorRole role) const;

    Q_DISABLE_COPY(QDeclarativeSystemPalette)
    ColorGroup m_group = Active;
};

#endif // QDECLARATIVESYSTEMPALETTE_H
