#ifndef QDECLARATIVEPATHATTRIBUTE_H
#define QDECLARATIVEPATHATTRIBUTE_H

#include "qdeclarativepathelement.h"

// A named value at the point the path has reached. Between two points that give it, the value
// goes linearly; a PathView hands it to each delegate as the attached `PathView.<name>`.
class DECLARATIVEHOST_EXPORT QDeclarativePathAttribute : public QDeclarativePathElement
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit QDeclarativePathAttribute(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    qreal value() const { return m_value; }
    void setValue(qreal value);

Q_SIGNALS:
    void nameChanged();
    void valueChanged();

private:
    Q_DISABLE_COPY(QDeclarativePathAttribute)
    QString m_name;
    qreal m_value = 0;
};

#endif // QDECLARATIVEPATHATTRIBUTE_H
