#pragma once

// Text forms of records driven by field tables: XML children, XML attributes, one
// separated text line, and the table columns. A record class lists its fields once per
// form; the loops below write and read them.

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <iterator>

namespace P7742::DataModel {

// One field of a text form of record class R.
template<typename R> struct TextField
{
    const char *name;
    QString (*write)(const R &);            // null: not written
    bool (*read)(R &, const QString &text); // null: skipped; false stops the reader
    // An XML child with more than its text (attributes, children): written after the
    // text and read in place of read.
    void (*writeElement)(const R &, QDomElement &) = nullptr;
    bool (*readElement)(R &, const QDomElement &) = nullptr;
};

template<typename R> struct TextFields
{
    const TextField<R> *rows = nullptr;
    int count = 0;

    template<std::size_t N> TextFields(const TextField<R> (&array)[N])
        : rows(array)
        , count(int(N))
    { }
    const TextField<R> *begin() const { return rows; }
    const TextField<R> *end() const { return rows + count; }
    const TextField<R> *find(const QString &name) const
    {
        for (const TextField<R> &field : *this)
            if (name == QLatin1String(field.name))
                return &field;
        return nullptr;
    }
};

namespace TextForm {

// Appends one child per written field, each with its text, in table order.
template<typename R> void writeChildren(QDomElement &element, const R &record, TextFields<R> fields)
{
    QDomDocument document = element.ownerDocument();
    for (const TextField<R> &field : fields) {
        if (!field.write && !field.writeElement)
            continue;
        QDomElement child = document.createElement(QString::fromLatin1(field.name));
        if (field.write)
            child.appendChild(document.createTextNode(field.write(record)));
        if (field.writeElement)
            field.writeElement(record, child);
        element.appendChild(child);
    }
}

// Reads the children in document order. A node no field names (a comment included) or a
// field that refuses its text ends the walk with false; fields read before it stay.
template<typename R> bool readChildren(const QDomNode &element, R &record, TextFields<R> fields)
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const TextField<R> *field = child.isElement() ? fields.find(child.nodeName()) : nullptr;
        if (!field)
            return false;
        const QDomElement childElement = child.toElement();
        if (field->readElement) {
            if (!field->readElement(record, childElement))
                return false;
        } else if (field->read && !field->read(record, childElement.text())) {
            return false;
        }
    }
    return true;
}

// Sets one attribute per written field, in table order.
template<typename R> void writeAttributes(QDomElement &element, const R &record, TextFields<R> fields)
{
    for (const TextField<R> &field : fields)
        if (field.write)
            element.setAttribute(QString::fromLatin1(field.name), field.write(record));
}

// Reads the attributes in table order (a missing one reads as empty text; a field with
// readElement reads from the whole element); the first field that refuses ends the
// reading with false.
template<typename R> bool readAttributes(const QDomElement &element, R &record, TextFields<R> fields)
{
    for (const TextField<R> &field : fields) {
        if (field.readElement) {
            if (!field.readElement(record, element))
                return false;
        } else if (field.read && !field.read(record, element.attribute(QString::fromLatin1(field.name)))) {
            return false;
        }
    }
    return true;
}

// The written fields joined by separator and ended by end: their texts, or their names.
template<typename R>
QString joinWritten(TextFields<R> fields, QChar separator, QChar end, const R *record)
{
    QStringList parts;
    for (const TextField<R> &field : fields)
        if (field.write)
            parts << (record ? field.write(*record) : QString::fromLatin1(field.name));
    return parts.join(separator) + end;
}

// Appends one line of the record's fields.
template<typename R>
void appendLine(QString &text, const R &record, TextFields<R> fields, QChar separator, QChar end)
{
    text += joinWritten(fields, separator, end, &record);
}

// The names of the written fields as one line.
template<typename R> QString headerLine(TextFields<R> fields, QChar separator, QChar end)
{
    return joinWritten<R>(fields, separator, end, nullptr);
}

} // namespace TextForm

// One table column of record class R.
template<typename R> struct RecordColumn
{
    unsigned long long bit;                 // columnValidMember
    QVariant (*value)(const R &);           // columnValue
    bool (*set)(R &, const QVariant &);     // setColumnValue
};

// The columns of a record class, numbered from first.
template<typename R> struct RecordColumns
{
    int first;
    const RecordColumn<R> *rows;
    int count;

    template<std::size_t N> RecordColumns(int firstColumn, const RecordColumn<R> (&array)[N])
        : first(firstColumn)
        , rows(array)
        , count(int(N))
    { }
    // The column's row; null, with the critical message when report is set, outside the table.
    const RecordColumn<R> *at(int column, const char *unit, int line, bool report = true) const
    {
        if (column >= first && column < first + count)
            return &rows[column - first];
        if (report)
            qCritical("Invalid param column (%d) in %s(%d)", column, unit, line);
        return nullptr;
    }
    // The three column operations of a record; 0, an invalid variant and false outside.
    unsigned long long validMember(int column, const char *unit, int line, bool report = true) const
    {
        const RecordColumn<R> *c = at(column, unit, line, report);
        return c ? c->bit : 0;
    }
    QVariant value(const R &record, int column, const char *unit, int line) const
    {
        const RecordColumn<R> *c = at(column, unit, line);
        return c ? c->value(record) : QVariant();
    }
    bool set(R &record, int column, const QVariant &value, const char *unit, int line) const
    {
        const RecordColumn<R> *c = at(column, unit, line);
        return c && c->set(record, value);
    }
};

} // namespace P7742::DataModel
