/*
 * Renders property values as text for people and as JSON for programs, and compares a value with
 * typed text. Each function picks its branch by the variant's type, and the order of the branches
 * matters, because an object arrives as a map and a colour may arrive as a string. toText() and
 * toJson() call themselves for the entries of lists and maps, and toJson() falls back on toText()
 * for types it has no form for. sameValue() relies on converts() to refuse text that does not fit
 * the type.
 */
#include "propertyvalue.h"

#include "enginedebugger.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qurl.h>
#include <QtGui/qcolor.h>

namespace PropertyValue {

namespace {

// 15 digits hide the rounding noise of doubles: 0.1 + 0.2 prints as 0.3. Whole numbers of up to 15
// digits print in full.
QString number(double d)
{
    return QString::number(d, 'g', 15);
}

// Alpha is written only when it matters, and then first: opaque red is #ff0000, half transparent
// red #80ff0000.
QString colorText(const QColor &c)
{
    return c.alpha() == 255 ? c.name() : c.name(QColor::HexArgb);
}

// Bool is left out because the callers give it a branch of its own, with true and false instead of
// 1 and 0.
bool isNumberType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// How the engine debugger hands on a property that holds an object (EngineDebugger::ObjectsAsMaps).
bool isObject(const QVariant &value)
{
    // The key alone decides, so this must be asked before the general map branch, which would
    // otherwise print the object as a plain map.
    return value.userType() == QMetaType::QVariantMap
        && value.toMap().contains(QStringLiteral("objectType"));
}

bool isColorName(const QString &typeName)
{
    return typeName == QLatin1String("QColor") || typeName == QLatin1String("color");
}

} // namespace

// typeName serves only to recognise colours sent as text. List and map entries are rendered
// without it, so a colour sent as text inside a list appears in quotes.
QString toText(const QVariant &value, const QString &typeName)
{
    const int type = value.userType();
    if (!value.isValid())
        return QStringLiteral("undefined");
    if (isObject(value)) {
        const QVariantMap o = value.toMap();
        const QString objectType = o.value(QStringLiteral("objectType")).toString();
        // Gives <Rectangle 12> with an id and <Rectangle> without one.
        return o.contains(QStringLiteral("objectId"))
            ? QStringLiteral("<%1 %2>")
                  .arg(objectType)
                  .arg(o.value(QStringLiteral("objectId")).toInt())
            : QStringLiteral("<%1>").arg(objectType);
    }
    if (type == QMetaType::QString) {
        // What the engine debugger writes for what it cannot send, and the colours it sends as
        // text, are shown as they are.
        const QString s = value.toString();
        if (EngineDebugger::isOpaqueCode(s))
            return QStringLiteral("<function>");
        if (s == QLatin1String("<unknown value>") || isColorName(typeName))
            return s;
    }
    // Backslashes are doubled first; done later, that step would also double the ones added for
    // quotes and line breaks.
    if (type == QMetaType::QString)
        return QLatin1Char('"')
            + value.toString()
                  .replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                  .replace(QLatin1Char('"'), QLatin1String("\\\""))
                  .replace(QLatin1Char('\n'), QLatin1String("\\n"))
            + QLatin1Char('"');
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isNumberType(type))
        return number(value.toDouble());
    if (type == QMetaType::QColor)
        return colorText(value.value<QColor>());
    if (type == QMetaType::QPointF || type == QMetaType::QPoint) {
        const QPointF p = value.toPointF();
        return number(p.x()) + QLatin1Char(',') + number(p.y());
    }
    if (type == QMetaType::QSizeF || type == QMetaType::QSize) {
        const QSizeF s = value.toSizeF();
        return number(s.width()) + QLatin1Char('x') + number(s.height());
    }
    // The integer and floating-point variants share a branch because QVariant converts the former.
    // Position comes first, then size: 10,20 100x50.
    if (type == QMetaType::QRectF || type == QMetaType::QRect) {
        const QRectF r = value.toRectF();
        return number(r.x()) + QLatin1Char(',') + number(r.y()) + QLatin1Char(' ')
            + number(r.width()) + QLatin1Char('x') + number(r.height());
    }
    if (type == QMetaType::QUrl)
        return value.toUrl().toString();
    if (type == QMetaType::QVariantList) {
        QStringList parts;
        const QVariantList list = value.toList();
        for (const QVariant &v : list)
            parts << toText(v);
        return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    // QVariantMap is sorted by key, so the same map prints the same way each time.
    if (type == QMetaType::QVariantMap) {
        QStringList parts;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << it.key() + QStringLiteral(": ") + toText(it.value());
        return QLatin1Char('{') + parts.join(QLatin1String(", ")) + QLatin1Char('}');
    }
    // Stays last: numbers and bools convert to QString too and would miss their own format. A type
    // with no conversion shows its name in angle brackets.
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(value.typeName()));
}

QJsonValue toJson(const QVariant &value)
{
    const int type = value.userType();
    if (!value.isValid())
        return QJsonValue(QJsonValue::Null);
    if (isObject(value)) {
        const QVariantMap o = value.toMap();
        QJsonObject object {
            {QStringLiteral("type"), o.value(QStringLiteral("objectType")).toString()}};
        if (o.contains(QStringLiteral("objectId")))
            object.insert(QStringLiteral("id"), o.value(QStringLiteral("objectId")).toInt());
        return object;
    }
    if (type == QMetaType::QString)
        return value.toString();
    if (type == QMetaType::Bool)
        return value.toBool();
    // JSON numbers are passed as doubles, which hold integers exactly up to 2^53.
    if (isNumberType(type))
        return value.toDouble();
    if (type == QMetaType::QVariantList) {
        QJsonArray a;
        const QVariantList list = value.toList();
        for (const QVariant &v : list)
            a.append(toJson(v));
        return a;
    }
    if (type == QMetaType::QVariantMap) {
        QJsonObject o;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            o.insert(it.key(), toJson(it.value()));
        return o;
    }
    if (type == QMetaType::QPointF || type == QMetaType::QPoint) {
        const QPointF p = value.toPointF();
        return QJsonObject {{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}};
    }
    if (type == QMetaType::QSizeF || type == QMetaType::QSize) {
        const QSizeF s = value.toSizeF();
        return QJsonObject {{QStringLiteral("width"), s.width()},
                            {QStringLiteral("height"), s.height()}};
    }
    if (type == QMetaType::QRectF || type == QMetaType::QRect) {
        const QRectF r = value.toRectF();
        return QJsonObject {{QStringLiteral("x"), r.x()},
                            {QStringLiteral("y"), r.y()},
                            {QStringLiteral("width"), r.width()},
                            {QStringLiteral("height"), r.height()}};
    }
    // Colours and URLs, among others, end up here as their text form.
    return toText(value);
}

bool converts(const QString &text, const QVariant &value, const QString &typeName)
{
    const int type = value.userType();
    // Must come before the general conversion: the current value of a colour property may be a
    // string, and any text converts to a string.
    if (type == QMetaType::QColor || isColorName(typeName))
        return QColor::isValidColor(text);
    // QVariant would turn nearly any text into true, so just the two QML words are accepted.
    if (type == QMetaType::Bool)
        return text == QLatin1String("true") || text == QLatin1String("false");
    // Asks only whether the text is a number, so 1.5 passes for an Int as well.
    if (isNumberType(type)) {
        bool ok = false;
        text.toDouble(&ok);
        return ok;
    }
    QVariant v(text);
    return v.convert(type);
}

// Compares values, not spelling: red matches #ff0000. Strings must match exactly.
bool sameValue(const QVariant &value, const QString &text, const QString &typeName)
{
    const int type = value.userType();
    if (type == QMetaType::QColor || isColorName(typeName)) {
        const QColor now =
            type == QMetaType::QColor ? value.value<QColor>() : QColor(value.toString());
        // Unreadable text makes an invalid QColor, which would equal an invalid current colour, so
        // validity is tested first.
        return QColor::isValidColor(text) && QColor(text) == now;
    }
    if (type == QMetaType::QString)
        return value.toString() == text;
    if (!converts(text, value, typeName))
        return false;
    QVariant v(text);
    // The text takes on the value's own type before the comparison. This can still fail after
    // converts() agreed, as with 1.5 for an Int.
    return v.convert(type) && v == value;
}

} // namespace PropertyValue
