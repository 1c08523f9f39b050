/*
 * Answers the QML engine's questions about QColor, QFont and QVector3D: which gadget exposes their
 * properties, and how to make, compare, read and write them. Values arrive as untyped pointers, so
 * the type id is all that tells which cast is right. A false or null result for an unhandled type
 * leaves it to another provider. Text and literals are handled for colors alone, create() for
 * vectors alone.
 */
#include "qdeclarativecolorvaluetype_p.h"
#include "qdeclarativefontvaluetype_p.h"
#include "qdeclarativevaluetypeprovider_p.h"
#include "qdeclarativevector3dvaluetype_p.h"

#include <new>

namespace {

template<typename T> bool readAs(const QVariant &source, void *target)
{
    // An exact match is required, with no conversion; on false the target is untouched. It is
    // assigned to, so it must already hold a constructed T.
    if (source.userType() != qMetaTypeId<T>())
        return false;
    *static_cast<T *>(target) = source.value<T>();
    return true;
}

// True when the stored value changed.
template<typename T> bool writeAs(const void *source, QVariant &target)
{
    const T &value = *static_cast<const T *>(source);
    // The type is tested first because value<T>() converts: a variant holding the string "red"
    // would equal the color red and stay a string.
    if (target.userType() == qMetaTypeId<T>() && target.value<T>() == value)
        return false;
    target = QVariant::fromValue(value);
    return true;
}

} // namespace

// The gadget's properties work on the value it wraps, as with the `v` of
// QDeclarativeVector3DValueType.
const QMetaObject *QDeclarativeValueTypeProvider::getMetaObjectForMetaType(int type)
{
    switch (type) {
    case QMetaType::QColor:
        return &QDeclarativeColorValueType::staticMetaObject;
    case QMetaType::QFont:
        return &QDeclarativeFontValueType::staticMetaObject;
    case QMetaType::QVector3D:
        return &QDeclarativeVector3DValueType::staticMetaObject;
    default:
        return nullptr;
    }
}

bool QDeclarativeValueTypeProvider::init(int type, QVariant &value)
{
    // The starting values are Qt's defaults: an invalid color, the application's font and the
    // vector (0, 0, 0).
    switch (type) {
    case QMetaType::QColor:
        value = QVariant::fromValue(QColor());
        return true;
    case QMetaType::QFont:
        value = QVariant::fromValue(QFont());
        return true;
    case QMetaType::QVector3D:
        value = QVariant::fromValue(QVector3D());
        return true;
    default:
        return false;
    }
}

bool QDeclarativeValueTypeProvider::create(int type, int argc, const void *argv[], QVariant *value)
{
    // Qt.vector3d(x, y, z) hands over the three components as one float array.
    if (type != QMetaType::QVector3D || argc != 1)
        return false;
    // For Qt.vector3d(1, 2, 3) argc is 1 and argv[0] points to 1, 2, 3.
    const float *xyz = static_cast<const float *>(argv[0]);
    *value = QVariant::fromValue(QVector3D(xyz[0], xyz[1], xyz[2]));
    return true;
}

bool QDeclarativeValueTypeProvider::createFromString(int type, const QString &text, void *data,
                                                     size_t size)
{
    if (type != QMetaType::QColor || size < sizeof(QColor))
        return false;
    const QColor color(text);
    // A QColor has a trivial destructor, so constructing over an old one is fine.
    new (data) QColor(color);
    // Text that is no color still leaves an invalid QColor in `data`; only the result tells the
    // caller.
    return color.isValid();
}

bool QDeclarativeValueTypeProvider::createStringFrom(int type, const void *data, QString *text)
{
    if (type != QMetaType::QColor)
        return false;
    *text = QDeclarativeColorValueType::name(*static_cast<const QColor *>(data));
    return true;
}

bool QDeclarativeValueTypeProvider::variantFromString(int type, const QString &text,
                                                      QVariant *value)
{
    if (type != QMetaType::QColor)
        return false;
    const QColor color(text);
    *value = QVariant::fromValue(color);
    return color.isValid();
}

bool QDeclarativeValueTypeProvider::equal(int type, const void *lhs, const QVariant &rhs)
{
    // The type check guards against conversion here too: a variant of another type is simply
    // unequal.
    switch (type) {
    case QMetaType::QColor:
        return rhs.userType() == type && *static_cast<const QColor *>(lhs) == rhs.value<QColor>();
    case QMetaType::QFont:
        return rhs.userType() == type && *static_cast<const QFont *>(lhs) == rhs.value<QFont>();
    case QMetaType::QVector3D:
        return rhs.userType() == type
            && *static_cast<const QVector3D *>(lhs) == rhs.value<QVector3D>();
    default:
        return false;
    }
}

bool QDeclarativeValueTypeProvider::store(int type, const void *source, void *target, size_t size)
{
    // The QML compiler hands over color literals as their 32-bit ARGB value.
    if (type != QMetaType::QColor || size < sizeof(QColor))
        return false;
    // fromRgba() keeps the alpha, which QColor's QRgb constructor ignores: 0x80ff0000 stays a
    // half-transparent red. Constructed in place, so the target needs no live QColor beforehand.
    new (target) QColor(QColor::fromRgba(*static_cast<const QRgb *>(source)));
    return true;
}

bool QDeclarativeValueTypeProvider::read(const QVariant &source, void *target, int type)
{
    switch (type) {
    case QMetaType::QColor:
        return readAs<QColor>(source, target);
    case QMetaType::QFont:
        return readAs<QFont>(source, target);
    case QMetaType::QVector3D:
        return readAs<QVector3D>(source, target);
    default:
        return false;
    }
}

// False has two meanings: the type is not handled, or the target already held an equal value.
bool QDeclarativeValueTypeProvider::write(int type, const void *source, QVariant &target)
{
    switch (type) {
    case QMetaType::QColor:
        return writeAs<QColor>(source, target);
    case QMetaType::QFont:
        return writeAs<QFont>(source, target);
    case QMetaType::QVector3D:
        return writeAs<QVector3D>(source, target);
    default:
        return false;
    }
}
