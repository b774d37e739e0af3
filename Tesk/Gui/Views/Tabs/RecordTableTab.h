#pragma once
// The parts every record-table tab of the system views shares: its rows by decimal id (a row
// appended in sorted place, a row removed), its selection as a list of ids.

#include <QList>
#include <QVariant>

class QAbstractItemView;

namespace P7742::GUI {
class ARecordModel;
class CTableView;
} // namespace P7742::GUI

namespace P7742::GUI::Views::Tabs::RecordTableTab {

// Appends the row of id at the end and, when the table sorts, sorts again by its current
// indicator; false when the model refuses the row.
bool appendRow(CTableView *table, ARecordModel *model, const QString &id);
// Removes the row of id; true when there is none.
bool removeRow(ARecordModel *model, const QString &id);
// Appends the ids of the selected rows (column 0, in the selection model's order).
void appendSelectedIds(const QAbstractItemView *view, const ARecordModel *model, QList<QVariant> &items);
// Clears selection and current index.
void clearSelection(const QAbstractItemView *view);

} // namespace P7742::GUI::Views::Tabs::RecordTableTab
