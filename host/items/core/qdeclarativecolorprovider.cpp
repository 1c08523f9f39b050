#include "qdeclarativecolorprovider_p.h"

#include <QtGui/qcolor.h>

namespace {

// "#RRGGBB", "#AARRGGBB" (alpha first, as QML writes it) and the SVG color names.
QColor parseColor(const QString &text, bool *ok)
{
    const QColor color(text);
    if (ok)
        *ok = color.isValid();
    return color;
}

} // namespace

QVariant QDeclarativeColorProvider::colorFromString(const QString &text, bool *ok)
{
    const QColor color = parseColor(text, ok);
    return color.isValid() ? QVariant(color) : QVariant();
}

unsigned QDeclarativeColorProvider::rgbaFromString(const QString &text, bool *ok)
{
    return parseColor(text, ok).rgba();
}

QVariant QDeclarativeColorProvider::fromRgbF(double r, double g, double b, double a)
{
    return QColor::fromRgbF(r, g, b, a);
}

QVariant QDeclarativeColorProvider::fromHslF(double h, double s, double l, double a)
{
    // QML lets a hue of exactly 1 mean red again; QColor wants it below 1.
    return QColor::fromHslF(h >= 1.0 ? 0.0 : h, s, l, a);
}

QVariant QDeclarativeColorProvider::fromHsvF(double h, double s, double v, double a)
{
    return QColor::fromHsvF(h >= 1.0 ? 0.0 : h, s, v, a);
}

QVariant QDeclarativeColorProvider::lighter(const QVariant &color, qreal factor)
{
    return color.value<QColor>().lighter(int(qRound(factor * 100.0)));
}

QVariant QDeclarativeColorProvider::darker(const QVariant &color, qreal factor)
{
    return color.value<QColor>().darker(int(qRound(factor * 100.0)));
}

QVariant QDeclarativeColorProvider::tint(const QVariant &baseVariant, const QVariant &tintVariant)
{
    // The tint is laid over the base with the tint's own alpha.
    const QColor base = baseVariant.value<QColor>();
    const QColor tint = tintVariant.value<QColor>();
    const qreal alpha = tint.alphaF();
    if (alpha >= 1.0)
        return tint;
    if (alpha <= 0.0)
        return base;
    const auto mix = [alpha](qreal over, qreal under) {
        return over * alpha + under * (1 - alpha);
    };
    return QColor::fromRgbF(mix(tint.redF(), base.redF()), mix(tint.greenF(), base.greenF()),
                            mix(tint.blueF(), base.blueF()), base.alphaF());
}
