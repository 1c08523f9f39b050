#ifndef QDECLARATIVEVIEWSECTION_H
#define QDECLARATIVEVIEWSECTION_H

#include "declarativehost_global.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

class QQmlComponent;

// A ListView's `section` group: the model role that splits the rows into sections, whether the
// whole value or its first character counts, and the component shown at the head of each
// section (its `section` context property is the section's value).
class DECLARATIVEHOST_EXPORT QDeclarativeViewSection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString property READ property WRITE setProperty NOTIFY propertyChanged)
    Q_PROPERTY(SectionCriteria criteria READ criteria WRITE setCriteria NOTIFY criteriaChanged)
    Q_PROPERTY(QQmlComponent *delegate READ delegate WRITE setDelegate NOTIFY delegateChanged)
public:
    enum SectionCriteria { FullString, FirstCharacter };
    Q_ENUM(SectionCriteria)

    explicit QDeclarativeViewSection(QObject *parent = nullptr);

    QString property() const { return m_property; }
    void setProperty(const QString &property);
    SectionCriteria criteria() const { return m_criteria; }
    void setCriteria(SectionCriteria criteria);
    QQmlComponent *delegate() const;
    void setDelegate(QQmlComponent *delegate);

    // The section a row whose role has `value` belongs to.
    QString sectionString(const QString &value) const;

Q_SIGNALS:
    void propertyChanged();
    void criteriaChanged();
    void delegateChanged();
    // Any of the three changed: the view works its sections out again.
    void sectionsChanged();

private:
    Q_DISABLE_COPY(QDeclarativeViewSection)
    QString m_property;
    SectionCriteria m_criteria = FullString;
    QPointer<QQmlComponent> m_delegate;
};

#endif // QDECLARATIVEVIEWSECTION_H
