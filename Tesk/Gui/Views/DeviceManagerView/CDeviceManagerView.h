#pragma once
// The Devices view (view id 2): the device area on the left, the details area on the right,
// the editing of the amplifier list through the device-list edit dialog, and help by the tab
// under the pointer.

#include "Gui/Views/ASystemViewBase.h"

#include <QPointer>

#include <functional>

class QGridLayout;

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI::Dialogs::DeviceEditDialog {
class CDeviceEditDialog;
}

namespace P7742::GUI::Views {

using Dialogs::DeviceEditDialog::CDeviceEditDialog;
class CDetailsArea;
class CDeviceArea;

// How the details tabs and the details area learn the device area's current table and its
// selection: appends the selection and answers the table. By default it asks the main
// window's device manager view (none: no table, nothing selected); a suite without a main
// window points it at its own view.
using DeviceAreaSelection = std::function<P7742::GUI::TableId(QList<QVariant> &items)>;
DeviceAreaSelection &deviceAreaSelection();

class CDeviceManagerView : public ASystemViewBase
{
    Q_OBJECT

public:
    explicit CDeviceManagerView(QWidget *parent = nullptr);
    ~CDeviceManagerView() override;

    CDeviceArea *deviceArea() const { return m_deviceArea; }
    CDetailsArea *detailsArea() const { return m_detailsArea; }
    CDeviceEditDialog *deviceEditDialog() const;

    // The device area's current table; the dialog's while it is open; 0 without device area.
    P7742::GUI::TableId currentDeviceAreaTableId() const;
    // While the dialog is open, its selection alone; else the device area's, then the details
    // area's, each when it serves the table.
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    // The help page of a table of this view; the general page for any other.
    static QString helpPage(P7742::GUI::TableId table);

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    // The amplifier lists take a batch at once; the details and the edit dialog one by one.
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewInUseChanged(bool inUse) override;

signals:
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);

protected slots:
    void onActionHelp() override;
    void onCreate() override;
    virtual void onCurrentTableIdChanged(P7742::GUI::TableId table);
    virtual void onDeviceListEditButtonClicked(bool checked);
    virtual void onSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);

private:
    void setupUi();
    // The sort settings of the stacked amplifier lists, by their table (5 or 6).
    void readListSorting(QHash<int, QPair<int, Qt::SortOrder>> &sortings) const;
    void applyListSorting(const QHash<int, QPair<int, Qt::SortOrder>> &sortings) const;
    // The device-list edit dialog over the window's picture (taken as it shows when null),
    // made with the lists' selections and sort settings; run, it edits until it is accepted.
    CDeviceEditDialog *makeDeviceEditDialog(const QPixmap &backdrop);
    void runDeviceEditDialog(CDeviceEditDialog *made);
    // Runs the job at a later turn of the event loop (deleted unrun with the view).
    void atLaterTurn(std::function<void()> job);

    QGridLayout *m_contentLayout = nullptr; // owned by the content widget
    CDeviceArea *m_deviceArea = nullptr;    // child
    CDetailsArea *m_detailsArea = nullptr;  // child
    QPointer<CDeviceEditDialog> m_deviceEditDialog; // child while open
    QPointer<CDeviceEditDialog> m_closedDialog;     // child, hidden, until its teardown's slice
    bool m_deviceEditDialogDue = false; // asked for, until it is made at a later turn
};

} // namespace P7742::GUI::Views
