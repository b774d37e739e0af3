#pragma once

// Stand-in for the device-list edit dialog (Dialogs issue): keeps the selections and sort
// settings handed to it per table, records the notices it receives, and its exec returns at
// once (Rejected) after the optional whileOpen script has run.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include <QDialog>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace P7742::GUI::Views {

class CDeviceEditDialog : public QDialog
{
    Q_OBJECT

public:
    // contentRect: where the dialog places its areas, in the main window's coordinates.
    CDeviceEditDialog(QRect contentRect, QWidget *parent);

    QRect contentRect() const { return m_contentRect; }
    P7742::GUI::TableId currentTableId() const { return current; }
    void setSelectedItems(const QList<QVariant> &items, P7742::GUI::TableId table);
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const;
    void setTableSorting(int column, Qt::SortOrder order, P7742::GUI::TableId table);
    // Writes only what was set for the table.
    void tableSorting(int &column, Qt::SortOrder &order, P7742::GUI::TableId table) const;

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra);
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra);
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra);

    int exec() override;

    // Runs inside exec, with the open dialog.
    static std::function<void(CDeviceEditDialog &dialog)> &whileOpen();

    P7742::GUI::TableId current = P7742::GUI::TID_AmplifiersInProject;
    QHash<int, QList<QVariant>> selections;
    QHash<int, QPair<int, Qt::SortOrder>> sortings;
    QStringList calls;

private:
    QRect m_contentRect;
};

} // namespace P7742::GUI::Views
