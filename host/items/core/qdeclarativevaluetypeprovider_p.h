#ifndef QDECLARATIVEVALUETYPEPROVIDER_P_H
#define QDECLARATIVEVALUETYPEPROVIDER_P_H

#include <private/qqmlglobal_p.h>

// Teaches QML the value types of the GUI module our items use: QColor, QFont and QVector3D. Without
// it a `color: "red"` compiles but writes nothing, and `font.pixelSize` is no grouped property.
class QDeclarativeValueTypeProvider : public QQmlValueTypeProvider
{
private:
    const QMetaObject *getMetaObjectForMetaType(int type) override;
    bool init(int type, QVariant &value) override;
    bool create(int type, int argc, const void *argv[], QVariant *value) override;
    bool createFromString(int type, const QString &text, void *data, size_t size) override;
    bool createStringFrom(int type, const void *data, QString *text) override;
    bool variantFromString(int type, const QString &text, QVariant *value) override;
    bool equal(int type, const void *lhs, const QVariant &rhs) override;
    bool store(int type, const void *source, void *target, size_t size) override;
    bool read(const QVariant &source, void *target, int type) override;
    bool write(int type, const void *source, QVariant &target) override;
};

#endif // QDECLARATIVEVALUETYPEPROVIDER_P_H
