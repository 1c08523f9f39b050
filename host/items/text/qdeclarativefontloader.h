#ifndef QDECLARATIVEFONTLOADER_H
#define QDECLARATIVEFONTLOADER_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

// Makes a font file (local or qrc:) available to the application and names its family, for
// `font.family: loader.name`. A font is added once per process however many loaders use it.
// Setting only `name` looks the family up among the installed fonts.
class DECLARATIVEHOST_EXPORT QDeclarativeFontLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum Status { Null, Ready, Loading, Error };
    Q_ENUM(Status)

    explicit QDeclarativeFontLoader(QObject *parent = nullptr);
    ~QDeclarativeFontLoader() override;

    QUrl source() const;
    void setSource(const QUrl &url);
    QString name() const;
    void setName(const QString &name);
    Status status() const;

Q_SIGNALS:
    void sourceChanged();
    void nameChanged();
    void statusChanged();

private:
    void setStatus(Status status);

    Q_DISABLE_COPY(QDeclarativeFontLoader)
    QUrl m_source;
    QString m_name;
    Status m_status = Null;
};

#endif // QDECLARATIVEFONTLOADER_H
