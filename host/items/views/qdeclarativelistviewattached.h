#ifndef QDECLARATIVELISTVIEWATTACHED_H
#define QDECLARATIVELISTVIEWATTACHED_H

#include "qdeclarativeitemviewattached.h"

// What a ListView tells each delegate besides the view's common part: the section its row
// belongs to and those of the rows before and after it.
class DECLARATIVEHOST_EXPORT QDeclarativeListViewAttached : public QDeclarativeItemViewAttached
{
    Q_OBJECT
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
    Q_PROPERTY(QString previousSection READ previousSection NOTIFY prevSectionChanged)
    Q_PROPERTY(QString nextSection READ nextSection NOTIFY nextSectionChanged)
public:
    explicit QDeclarativeListViewAttached(QObject *parent);

    QString section() const { return m_section; }
    QString previousSection() const { return m_previousSection; }
    QString nextSection() const { return m_nextSection; }
    void setSections(const QString &previous, const QString &section, const QString &next);

Q_SIGNALS:
    void sectionChanged();
    void prevSectionChanged();
    void nextSectionChanged();

private:
    Q_DISABLE_COPY(QDeclarativeListViewAttached)
    QString m_section;
    QString m_previousSection;
    QString m_nextSection;
};

#endif // QDECLARATIVELISTVIEWATTACHED_H
