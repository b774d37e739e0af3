#pragma once

// CColumnOrder: the columns of a table model as the host sets them: one column kind per
// shown position, left to right. Kinds are the model's own enumeration (0 means no column,
// real kinds start at 1); a kind may be shown twice, and an order may name kinds the model
// does not know. Every table model of the views keeps one and answers its look-ups from it.

#include <QVector>

namespace P7742::GUI::Views {

class CColumnOrder
{
public:
    void set(const QVector<int> &kinds) { m_kinds = kinds; }
    const QVector<int> &kinds() const { return m_kinds; }
    // The number of shown columns; 0 until an order is set.
    int count() const { return m_kinds.count(); }
    // The kind shown at the position; 0 outside the positions.
    int kindAt(int position) const { return position >= 0 && position < m_kinds.count() ? m_kinds.at(position) : 0; }
    // The first position showing the kind; -1 when it is not shown.
    int positionOf(int kind) const { return m_kinds.indexOf(kind); }

private:
    QVector<int> m_kinds;
};

} // namespace P7742::GUI::Views
