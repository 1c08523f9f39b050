#ifndef CONTEXTBREADCRUMB_H
#define CONTEXTBREADCRUMB_H

#include <QtCore/qstringlist.h>
#include <QtWidgets/qwidget.h>

class QHBoxLayout;

// The observer's editing contexts as a row of crumbs, outermost first; the innermost is the one
// being edited. Clicking an outer crumb asks to go back to it.
class ContextBreadcrumb : public QWidget
{
    Q_OBJECT
public:
    explicit ContextBreadcrumb(QWidget *parent = nullptr);

    void setPath(const QStringList &path);
    QStringList path() const { return m_path; }

Q_SIGNALS:
    void crumbClicked(int index);

private:
    QHBoxLayout *m_layout;
    QStringList m_path;
};

#endif // CONTEXTBREADCRUMB_H
