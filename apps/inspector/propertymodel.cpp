/*
 * Shows one object's properties as a flat table and sends edits to the running program. Choosing
 * an object empties the table and fetches it; the answer comes later and fills the rows, and
 * values that change afterwards arrive through onPropertyChanged(). An edit goes from setData() to
 * send(), and the table changes only when the program has accepted it and the object has been read
 * again. Requests carry the generation they were made in, so an answer meant for an earlier object
 * is dropped.
 */
#include "propertymodel.h"

#include "syntaxerrors.h"

#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

PropertyModel::PropertyModel(EngineDebugger *engine, QObject *parent)
    : QAbstractTableModel(parent), m_engine(engine)
{
    connect(m_engine, &EngineDebugger::propertyChanged, this, &PropertyModel::onPropertyChanged);
}

QString PropertyModel::valueText(const QVariant &value)
{
    // Twelve significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0.3 and not
    // 0.30000000000000004.
    auto number = [](double d) { return QString::number(d, 'g', 12); };
    switch (value.userType()) {
    case QMetaType::QColor: {
        const QColor c = value.value<QColor>();
        // Alpha is written only when it matters: opaque red is #ff0000, red with alpha 128 is
        // #80ff0000. An invalid colour gives empty text.
        return c.isValid() ? c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb)
                           : QString();
    }
    case QMetaType::QPointF:
    case QMetaType::QPoint: {
        const QPointF p = value.toPointF();
        return number(p.x()) + QLatin1Char(',') + number(p.y());
    }
    case QMetaType::QSizeF:
    case QMetaType::QSize: {
        const QSizeF s = value.toSizeF();
        return number(s.width()) + QLatin1Char('x') + number(s.height());
    }
    case QMetaType::QRectF:
    case QMetaType::QRect: {
        const QRectF r = value.toRectF();
        return number(r.x()) + QLatin1Char(',') + number(r.y()) + QLatin1Char(',')
            + number(r.width()) + QLatin1Char('x') + number(r.height());
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QVariantList: {
        QStringList parts;
        const QVariantList list = value.toList();
        // Elements go through the same formatting, lists within lists included, as in [1, [2, 3]].
        for (const QVariant &v : list)
            parts << valueText(v);
        return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
    }
    case QMetaType::QFont:
        return value.value<QFont>().toString();
    default:
        break;
    }
    // A type without a text form shows its type name, so the cell still says what it holds.
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromLatin1(value.typeName() ? value.typeName() : "");
}

void PropertyModel::setObjectId(qint32 id)
{
    // Choosing the same object again does nothing once it is loaded. While its read is still open
    // or has failed, the call goes on and starts afresh.
    if (id == m_id && (id < 0 || m_object.id == id))
        return;
    m_id = id;
    // Makes every answer still on its way stale; the callbacks compare their own copy with this
    // number.
    ++m_generation;
    // The expressions are kept by property name alone, so they would show up on the next object's
    // properties of the same name.
    m_bindingsSet.clear();
    beginResetModel();
    m_object = EngineDebugger::Object();
    endResetModel();
    setError(QString());
    m_engine->watchObject(id);
    if (id >= 0)
        fetch();
}

void PropertyModel::reload()
{
    if (m_id >= 0)
        fetch();
}

// Reads the object and replaces the rows when the answer comes. A non-empty applied names the
// property whose change led to this read; it is emitted after loaded(), when the rows hold the new
// value.
void PropertyModel::fetch(const QString &applied)
{
    const qint32 id = m_id;
    const quint64 generation = m_generation;
    const QPointer<PropertyModel> self(this);
    m_engine->fetchObject(
        id, [this, self, id, generation, applied](bool ok, const EngineDebugger::Object &o) {
            // self has to be tested first: once the model is destroyed, reading m_generation would
            // go through a dangling pointer.
            if (!self || generation != m_generation)
                return;
            if (!ok) {
                setError(tr("Could not read the properties of object %1: the connection is gone")
                             .arg(id));
                return;
            }
            // A successful answer with a negative id means the object is gone. loaded() is still
            // emitted, so listeners learn that the read is over, but applied() is not.
            if (o.id < 0) {
                beginResetModel();
                m_object = EngineDebugger::Object();
                endResetModel();
                setError(tr("Object %1 no longer exists").arg(id));
                Q_EMIT loaded();
                return;
            }
            // Rows can stay only if the names match one by one in the same order. Otherwise row
            // numbers would point at other properties, and the model is reset instead.
            if (m_object.id == o.id && m_object.properties.size() == o.properties.size()) {
                // The same object read again: rows stay, so an open editor or the selection does.
                bool same = true;
                for (int i = 0; i < o.properties.size() && same; ++i)
                    same = m_object.properties.at(i).name == o.properties.at(i).name;
                if (same) {
                    m_object = o;
                    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
                    Q_EMIT loaded();
                    // The parameter hides the signal of the same name, hence this->.
                    if (!applied.isEmpty())
                        Q_EMIT this->applied(applied);
                    return;
                }
            }
            beginResetModel();
            m_object = o;
            endResetModel();
            Q_EMIT loaded();
            if (!applied.isEmpty())
                Q_EMIT this->applied(applied);
        });
}

int PropertyModel::rowOf(const QString &name) const
{
    for (int i = 0; i < m_object.properties.size(); ++i) {
        if (m_object.properties.at(i).name == name)
            return i;
    }
    return -1;
}

// Sets the message and the row it marks; a row outside the table gives a message that marks none.
// The property is remembered by name, so the mark follows it when a new read changes the row
// numbers.
void PropertyModel::setError(const QString &text, int row)
{
    const QString property =
        row >= 0 && row < m_object.properties.size() ? m_object.properties.at(row).name : QString();
    const int oldRow = rowOf(m_errorProperty);
    m_errorProperty = property;
    // The row that carried the mark before is repainted as well, or its background would stay
    // coloured.
    if (oldRow >= 0)
        Q_EMIT dataChanged(index(oldRow, 0), index(oldRow, ColumnCount - 1));
    if (row >= 0 && row != oldRow)
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
    if (text == m_error)
        return;
    m_error = text;
    Q_EMIT errorChanged(text);
}

// True means that the request went out, not that the program took the value. A refusal comes later
// through setError().
bool PropertyModel::applyValue(int row, const QString &text)
{
    return send(row, text, true);
}

bool PropertyModel::applyBinding(int row, const QString &expression)
{
    if (row < 0 || row >= m_object.properties.size())
        return false;
    // Checked here first, so a typing mistake is answered with the parser's messages and never
    // reaches the program.
    const QStringList lines = SyntaxErrors::ofBinding(expression);
    if (!lines.isEmpty()) {
        setError(tr("The binding for %1 does not compile, so it was not sent: %2")
                     .arg(m_object.properties.at(row).name, lines.join(QLatin1String("; "))),
                 row);
        return false;
    }
    return send(row, expression, false);
}

// The common path for values and bindings. It returns at once; the result arrives in the callback,
// which leaves the table alone unless the program accepted the change.
bool PropertyModel::send(int row, const QVariant &value, bool literal)
{
    if (row < 0 || row >= m_object.properties.size() || m_id < 0)
        return false;
    const QString name = m_object.properties.at(row).name;
    if (!m_engine->isAvailable()) {
        setError(tr("Not connected: %1 was not changed").arg(name), row);
        return false;
    }
    const qint32 id = m_id;
    const quint64 generation = m_generation;
    const QPointer<PropertyModel> self(this);
    m_engine->setBinding(
        id, name, value, literal,
        [this, self, id, name, generation, literal, value](bool ok, bool accepted) {
            if (!self || generation != m_generation)
                return;
            // Looked up again by name, because another read may have changed the rows since the
            // request. If the property is gone this is -1, and the error marks no row.
            const int r = rowOf(name);
            if (!ok) {
                setError(tr("The connection went away before the program answered: %1 may "
                            "not have changed")
                             .arg(name),
                         r);
                return;
            }
            if (!accepted) {
                setError(literal ? tr("The program refused the value for %1").arg(name)
                                 : tr("The program refused the binding for %1").arg(name),
                         r);
                return;
            }
            setError(QString());
            // A literal takes the binding's place, so the remembered expression goes. A new
            // expression is kept because the engine may later return only opaque code for it.
            if (literal)
                m_bindingsSet.remove(name);
            else
                m_bindingsSet.insert(name, value.toString());
            // Read back what the program made of it (a colour name becomes a colour).
            fetch(name);
        });
    return true;
}

// Takes in a value pushed by the engine. Until the first read is back there are no rows, so early
// changes find no name and are dropped; the read brings the value anyway. Only the value cell is
// repainted, as the binding text is untouched.
void PropertyModel::onPropertyChanged(qint32 objectId, const QString &name, const QVariant &value)
{
    if (objectId != m_id)
        return;
    const int row = rowOf(name);
    if (row < 0)
        return;
    m_object.properties[row].value = value;
    Q_EMIT dataChanged(index(row, ValueColumn), index(row, ValueColumn));
}

QString PropertyModel::bindingText(const EngineDebugger::Property &p, bool forEditing) const
{
    // What the engine reports decides whether there is a binding at all; a remembered expression
    // only supplies its text.
    if (p.binding.isEmpty())
        return QString();
    const QString known = m_bindingsSet.value(p.name);
    if (!known.isEmpty())
        return known;
    // The engine gives a compiled binding's text as a function it cannot show.
    if (EngineDebugger::isOpaqueCode(p.binding))
        return forEditing ? QString() : tr("(bound)");
    return p.binding;
}

int PropertyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_object.properties.size();
}

int PropertyModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PropertyModel::data(const QModelIndex &index, int role) const
{
    // An index can outlive its row when a read shortens the list.
    if (!index.isValid() || index.row() >= m_object.properties.size())
        return QVariant();
    const EngineDebugger::Property &p = m_object.properties.at(index.row());
    const bool hasError = !m_errorProperty.isEmpty() && p.name == m_errorProperty;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case NameColumn:
            return p.name;
        case ValueColumn:
            return valueText(p.value);
        case TypeColumn:
            return p.typeName;
        case BindingColumn:
            return bindingText(p, role == Qt::EditRole);
        default:
            return QVariant();
        }
    case Qt::DecorationRole:
        // Views paint a colour in this role as a small swatch beside the text.
        if (index.column() == ValueColumn && p.value.userType() == QMetaType::QColor)
            return p.value.value<QColor>();
        return QVariant();
    case Qt::ToolTipRole:
        if (hasError)
            return m_error;
        if (index.column() == BindingColumn && !p.binding.isEmpty())
            return tr("Bound: %1").arg(bindingText(p, false));
        return QVariant();
    case Qt::BackgroundRole:
        if (hasError)
            return QBrush(QColor(255, 220, 220));
        return QVariant();
    case ErrorRole:
        return hasError ? m_error : QString();
    default:
        return QVariant();
    }
}

bool PropertyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    if (index.column() == ValueColumn) {
        // Closing an editor without a change must send nothing: the text would go out as a
        // literal, which would replace a binding, and a number rounded for display would overwrite
        // the exact one.
        if (value.toString() == data(index, Qt::EditRole).toString())
            return false;
        return applyValue(index.row(), value.toString());
    }
    if (index.column() == BindingColumn) {
        // For opaque code the edit text is empty, so leaving the field blank counts as unchanged
        // and the binding stays.
        if (value.toString() == data(index, Qt::EditRole).toString())
            return false;
        return applyBinding(index.row(), value.toString());
    }
    return false;
}

QVariant PropertyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn:
        return tr("Property");
    case ValueColumn:
        return tr("Value");
    case TypeColumn:
        return tr("Type");
    case BindingColumn:
        return tr("Binding");
    default:
        return QVariant();
    }
}

Qt::ItemFlags PropertyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable by column alone. Whether a particular property takes a new value is for the program
    // to say, and its refusal is shown on the row.
    if (index.column() == ValueColumn || index.column() == BindingColumn)
        f |= Qt::ItemIsEditable;
    return f;
}
