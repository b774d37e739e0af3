#pragma once

// CDeviceEditDialog: the editing mode of the project's amplifier list. A frameless, modal
// overlay over the main window, showing the window dimmed (painted from a picture of it, so no
// compositing window manager is needed) with its own device and details areas
// exactly over the device manager view's content area, on a temporary copy of the amplifier
// list; the changes reach the controller in one call when the user ends the editing and
// confirms. A plain QDialog, not the dialog base. On Linux the main window cannot be made
// immovable, so the overlay follows the window's moves and resizes itself.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>

class QGridLayout;
class QTimer;

namespace P7742::DataModel {
class ARecord;
class CDeviceRecord;
} // namespace P7742::DataModel

namespace P7742::GUI::Views {
class CDetailsArea;
class CDeviceArea;
class CTabArea;
namespace DeviceTable {
class CDevicesTableModelTempEdit;
}
namespace Tabs::DevicesTabs {
class CDevicesTabBase;
}
} // namespace P7742::GUI::Views

namespace P7742::GUI::Dialogs::DeviceEditDialog {

class CDeviceEditDialog : public QDialog
{
    Q_OBJECT

public:
    // rect: the device manager view's content area in the main window's coordinates.
    CDeviceEditDialog(const QRect &rect, QWidget *parent);
    ~CDeviceEditDialog() override;

    Views::CDeviceArea *deviceArea() const { return m_deviceArea; }
    Views::CDetailsArea *detailsArea() const { return m_detailsArea; }
    Views::DeviceTable::CDevicesTableModelTempEdit *tempModel() const { return m_tempModel; }
    // The areas' content widget, placed at the rectangle given.
    QWidget *content() const { return m_content; }

    // The window a dialog with this parent covers: the main window, else the parent's window.
    static QWidget *coveredWindow(QWidget *parent);
    // The picture of the covered window the overlay shows dimmed, when taken before it shows
    // (a turn of the event loop of its own); without one it is taken as the dialog shows.
    void setBackdrop(const QPixmap &backdrop);
    // Renders the window's band of bands (of its height, from the top) into the picture, made
    // at the window's size with the first band: a picture taken over several turns of the
    // event loop, a band a turn.
    static void renderBackdropBand(QWidget *window, QPixmap &picture, int band, int bands);
    // The areas show at the turn after the dialog's first paint (the dimmed picture alone):
    // the window's first paint and the areas' making visible and first paint are a turn of
    // the event loop each.
    void showAreasAfterFirstPaint();

    // The table whose selection the device area reported last; 0 until the first report.
    P7742::GUI::TableId currentTableId() const { return m_currentTableId; }
    // Device area first, then details area: the tab serving the table in each area serving it.
    void setSelectedItems(const QList<QVariant> &items, P7742::GUI::TableId table);
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const;
    // The sorting of the amplifier list serving the table (the first stacked one); anything
    // else is left alone.
    void setTableSorting(int column, Qt::SortOrder order, P7742::GUI::TableId table);
    void tableSorting(int &column, Qt::SortOrder &order, P7742::GUI::TableId table);

    // Passed to the device area, then the details area; a mode change never ends the editing.
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);

    // The error text of the records' check codes (one code word per record, in order) and
    // their OR: one line per record and error bit, then the "no free id" line once; empty
    // when result is 0 or 1.
    static QString errorText(const QList<DataModel::CDeviceRecord> &records, const QList<unsigned int> &codes,
                             unsigned int result);

public slots:
    virtual void onDataAboutToBeRemoved(P7742::DataType dataType, const QVariant &id, QVariant v);
    virtual void onDataAdded(P7742::DataType dataType, const QVariant &id, QVariant v);
    virtual void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v);
    virtual void onDataRemoved(P7742::DataType dataType, const QVariant &id, QVariant v);

protected slots:
    // Does nothing: only accept() ends the editing.
    void reject() override;
    void deviceData(const QVariant &id, P7742::DataModel::ARecord *rec);
    void deviceModelEditable(const QVariant &id, bool &editable);
    // The end of the editing when unchecked: close, ask, or show the errors.
    virtual void onDeviceListEditButtonClicked(bool checked);
    virtual void onSelectionChanged(const QList<QVariant> &newItems, P7742::GUI::TableId table);
    virtual void onTempDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v);
    // Takes the record (deleted in every case); a device record's valid members become the
    // user's change.
    void setDeviceData(const QVariant &id, P7742::DataModel::ARecord *rec);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Follows the main window's moves and resizes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi(const QRect &rect);
    void connectAreas();
    // The check codes of the changes; the error text filled when the result is above 1.
    unsigned int checkUserChanges(QString &errors);
    void applyUserChanges();
    void discardChanges();
    void continueEditing();
    // The error box; true when the user chose Discard.
    bool showErrors(const QString &errors);
    // The areas serving the table, device area first.
    QList<Views::CTabArea *> areasServing(P7742::GUI::TableId table) const;
    Views::Tabs::DevicesTabs::CDevicesTabBase *amplifierList(Views::CTabArea *area, P7742::GUI::TableId table) const;
    // Hands the records that arrived at setDeviceData on to the temporary model.
    void takePendingRecords();
    // Selects the amplifier a batch of the temporary model left to be selected.
    void onTempBatchFinished();
    // Selects the amplifier when the copy holds it in the project and lists it.
    void selectBatchLast(const QString &id);
    void followWindow();
    // Takes the picture of the covered window that the overlay shows dimmed.
    void grabBackdrop();

    QGridLayout *m_layout = nullptr;             // owned by m_content
    Views::CDeviceArea *m_deviceArea = nullptr;   // child
    Views::CDetailsArea *m_detailsArea = nullptr; // child
    Views::DeviceTable::CDevicesTableModelTempEdit *m_tempModel = nullptr; // child
    P7742::GUI::TableId m_currentTableId = P7742::GUI::TID_None;

    QWidget *m_content = nullptr;   // child
    QPointer<QWidget> m_window;     // the main window followed
    QMargins m_contentMargins;      // of the content rectangle inside the window
    QPixmap m_backdrop;             // the covered window, as it looked when last grabbed
    bool m_grabbing = false;        // while the window renders itself for the backdrop
    bool m_backdropGiven = false;   // setBackdrop's picture serves the first show
    QTimer *m_areasTimer = nullptr; // child: shows the content after the first paint, when due
    struct PendingRecord
    {
        QVariant id;
        std::unique_ptr<DataModel::ARecord> record;
    };
    std::vector<PendingRecord> m_pending;
    // The last amplifier a batch added to the project: selected once, when it ends.
    QString m_batchSelection;
};

} // namespace P7742::GUI::Dialogs::DeviceEditDialog
