#ifndef PROPERTYMODEL_H
#define PROPERTYMODEL_H

#include "enginedebugger.h"

#include <QtCore/qabstractitemmodel.h>

// The properties of one object of the program: name, value, type and binding, read through the
// engine debugger and kept up to date while the object is shown. A value or a binding typed
// into the model is sent to the program; what goes wrong (text that does not parse, a value the
// program refuses, an object that is gone) is said in error() and on the row, never dropped.
class PropertyModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn, ValueColumn, TypeColumn, BindingColumn, ColumnCount };
    enum Role { ErrorRole = Qt::UserRole + 1 };

    explicit PropertyModel(EngineDebugger *engine, QObject *parent = nullptr);

    // Shows the object (-1: nothing) and watches it for changes.
    void setObjectId(qint32 id);
    qint32 objectId() const { return m_id; }
    const EngineDebugger::Object &object() const { return m_object; }
    // Reads the object's properties again.
    void reload();
    // The row of a property, -1 if the object has none by that name.
    int rowOf(const QString &name) const;

    // Sends a literal value or a binding for the property of the row; false (and error())
    // when it cannot even be sent.
    bool applyValue(int row, const QString &text);
    bool applyBinding(int row, const QString &expression);

    // The last thing that went wrong, empty once an edit has gone through.
    QString error() const { return m_error; }

    // A value as a person reads and types it: colours "#rrggbb", points "x,y", sizes "wxh",
    // rectangles "x,y,wxh" (what QML accepts for these types from a string).
    static QString valueText(const QVariant &value);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // The object's properties have been read (after setObjectId(), reload() or an edit).
    void loaded();
    // An edit was applied by the program and read back.
    void applied(const QString &property);
    void errorChanged(const QString &text);

private:
    void fetch(const QString &applied = QString());
    void setError(const QString &text, int row = -1);
    bool send(int row, const QVariant &value, bool literal);
    QString bindingText(const EngineDebugger::Property &p, bool forEditing) const;
    void onPropertyChanged(qint32 objectId, const QString &name, const QVariant &value);

    EngineDebugger *m_engine;
    qint32 m_id = -1;
    EngineDebugger::Object m_object;
    QString m_error;
    QString m_errorProperty;
    // The text of the bindings set from here, which the engine cannot give back.
    QHash<QString, QString> m_bindingsSet;
    quint64 m_generation = 0;
};

#endif // PROPERTYMODEL_H
