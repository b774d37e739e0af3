// The device manager view: wiring of the two areas, notices, help and the list editing.
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"

#include "Gui/CCentralWidget.h"
#include "Gui/Dialogs/CDeviceEditDialog.h"
#include "Gui/Views/Tabs/CDevicesTabBase.h"
#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceArea.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/P7742Globals.h"

#include <QGridLayout>
#include <QTimer>

#include <memory>

namespace P7742::GUI::Views {

namespace {

constexpr int kDevicesGeneralHelp = 0; // row index of no table

struct DevicesHelpRow
{
    QList<TableId> tables;
    const char *page;
};

const DevicesHelpRow kDevicesHelp[] = {
    { {}, "/P7742_SystemViews_Devices.htm" },
    { { TID_AmplifiersInProject, TID_UnassignedAmplifiers }, "/P7742_Devices_AmplifiersTab.htm" },
    { { TID_ChannelGeneral }, "/P7742_Devices_ChannelsTab_DetailsView_General.htm" },
    { { TID_ChannelEq }, "/P7742_Devices_ChannelsTab_DetailsView_EQ.htm" },
    { { TID_ChannelLevels }, "/P7742_Devices_ChannelsTab_DetailsView_Levels.htm" },
    { { TID_ChannelFrequencyGenerator }, "/P7742_Devices_ChannelsTab_DetailsView_FreqGen.htm" },
    { { TID_ChannelLoadMonitoring }, "/P7742_Devices_ChannelsTab_DetailsView_LM.htm" },
    { { TID_ChannelStavik }, "/P7742_Devices_ChannelsTab_DetailsView_Stavik.htm" },
    { { TID_ChannelDiagnostics }, "/P7742_Devices_ChannelsTab_DetailsView_Diagnostics.htm" },
    { { TID_ChannelProperties, TID_Channels }, "/P7742_Devices_ChannelsTab.htm" },
    { { TID_DeviceGeneral }, "/P7742_Devices_AmplifiersTab_DetailsView_General.htm" },
    { { TID_InputMonitoring }, "/P7742_Devices_AmplifiersTab_DetailsView_InputMonitoring.htm" },
    { { TID_InputGain }, "/P7742_Devices_AmplifiersTab_DetailsView_InputGain.htm" },
    { { TID_FallbackOverride }, "/P7742_Devices_AmplifiersTab_DetailsView_FallbackOverride.htm" },
    { { TID_DeviceInfo }, "/P7742_Devices_AmplifiersTab_DetailsView_Info.htm" },
    { { TID_DeviceDiagnostics }, "/P7742_Devices_AmplifiersTab_DetailsView_Diagnostics.htm" },
    { { TID_MainsCurrentLimiter }, "/P7742_Devices_AmplifiersTab_DetailsView_MCL.htm" },
    { { TID_Gpio }, "/P7742_Devices_AmplifiersTab_DetailsView_GPIOs.htm" },
    { { TID_AutoStandby }, "/P7742_Devices_AmplifiersTab_DetailsView_AutoStandby.htm" },
    { { TID_Narvi }, "/P7742_Devices_AmplifiersTab_DetailsView_NV.htm" },
    { { TID_DeviceProperties, TID_DevicePropertiesDisabled }, "/P7742_Devices_AmplifiersTab.htm" },
    { { TID_InterfaceProperties, TID_OstraProperties, TID_Interfaces }, "/P7742_Devices_InterfacesTab.htm" },
};

// The main window's device manager view, or null.
CDeviceManagerView *mainWindowDeviceManager()
{
    CMainWindow *window = GetMainWindow();
    CCentralWidget *central = window ? window->getCentralWidget() : nullptr;
    return central ? qobject_cast<CDeviceManagerView *>(central->view(quint64(DataModel::VT_DeviceManagerView)))
                   : nullptr;
}

Controller::AGuiInterface *devicesGui()
{
    CApplication *app = CApplication::instance();
    return app ? app->guiInterface() : nullptr;
}

} // namespace

DeviceAreaSelection &deviceAreaSelection()
{
    static DeviceAreaSelection ask = [](QList<QVariant> &items) {
        CDeviceManagerView *view = mainWindowDeviceManager();
        if (view == nullptr)
            return TID_None;
        const TableId table = view->currentDeviceAreaTableId();
        view->selectedItems(items, table);
        return table;
    };
    return ask;
}

CDeviceManagerView::CDeviceManagerView(QWidget *parent)
    : ASystemViewBase(DataModel::VT_DeviceManagerView, parent)
{
    setupUi();
    connect(m_deviceArea, &CDeviceArea::selectionChanged, this, &CDeviceManagerView::onSelectionChanged);
    connect(m_deviceArea, &CTabArea::currentTableIdChanged, this, &CDeviceManagerView::onCurrentTableIdChanged);
    connect(m_deviceArea, &CDeviceArea::deviceListEditButtonClicked, this,
            &CDeviceManagerView::onDeviceListEditButtonClicked);
    connect(m_detailsArea, &CDetailsArea::tryAction, this, &CDeviceManagerView::tryAction);
    connect(m_detailsArea, &CDetailsArea::action, this, &CDeviceManagerView::action);
    connect(m_detailsArea, &CDetailsArea::selectionChanged, this, &CDeviceManagerView::onSelectionChanged);
    m_deviceArea->setCurrentTableId(TID_Interfaces);
    onCurrentTableIdChanged(TID_Interfaces);
}

CDeviceManagerView::~CDeviceManagerView() = default;

void CDeviceManagerView::setupUi()
{
    m_contentLayout = new QGridLayout;
    m_contentLayout->setVerticalSpacing(10);
    m_contentLayout->setHorizontalSpacing(10);
    m_contentLayout->setColumnStretch(0, 1);
    m_contentLayout->setColumnStretch(1, 1);
    m_contentLayout->setContentsMargins(10, 0, 10, 10);
    viewContent()->setLayout(m_contentLayout);
    m_deviceArea = new CDeviceArea;
    m_contentLayout->addWidget(m_deviceArea, 1, 0);
    m_detailsArea = new CDetailsArea;
    m_contentLayout->addWidget(m_detailsArea, 1, 1);
}

CDeviceEditDialog *CDeviceManagerView::deviceEditDialog() const
{
    return m_deviceEditDialog.data();
}

TableId CDeviceManagerView::currentDeviceAreaTableId() const
{
    if (m_deviceEditDialog)
        return m_deviceEditDialog->currentTableId();
    return m_deviceArea ? m_deviceArea->currentTableId() : TID_None;
}

void CDeviceManagerView::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (m_deviceEditDialog) {
        m_deviceEditDialog->selectedItems(items, table);
        return;
    }
    if (m_deviceArea && m_deviceArea->tableIds().contains(table))
        m_deviceArea->selectedItems(items, table);
    if (m_detailsArea && m_detailsArea->tableIds().contains(table))
        m_detailsArea->selectedItems(items, table);
}

QString CDeviceManagerView::helpPage(TableId table)
{
    for (const DevicesHelpRow &row : kDevicesHelp) {
        if (row.tables.contains(table))
            return QString::fromLatin1(row.page);
    }
    return QString::fromLatin1(kDevicesHelp[kDevicesGeneralHelp].page);
}

void CDeviceManagerView::onActionHelp()
{
    CTabArea *area = CTabArea::areaUnderCursor({ m_deviceArea, m_detailsArea });
    const QString page = helpPage(area ? area->currentTableId() : TID_None);
    if (Controller::AGuiInterface *gui = devicesGui())
        gui->emitHelpRequest(page);
}

void CDeviceManagerView::onCreate()
{
    ASystemViewBase::onCreate();
}

void CDeviceManagerView::onCurrentTableIdChanged(TableId table)
{
    QList<QVariant> items;
    m_deviceArea->selectedItems(items, table);
    if (m_detailsArea) {
        m_detailsArea->onExternalCurrentTabChanged(table);
        m_detailsArea->onExternalSelectionChanged(items, table);
    }
}

void CDeviceManagerView::onSelectionChanged(const QList<QVariant> &items, TableId table)
{
    if (m_detailsArea && !m_detailsArea->tableIds().contains(table))
        m_detailsArea->onExternalSelectionChanged(items, table);
    if (m_deviceArea && !m_deviceArea->tableIds().contains(table))
        m_deviceArea->onExternalSelectionChanged(items, table);
}

void CDeviceManagerView::readListSorting(QHash<int, QPair<int, Qt::SortOrder>> &sortings) const
{
    auto *stacker = qobject_cast<CTabWidgetStacker *>(m_deviceArea->find(TID_AmplifiersInProject));
    if (stacker == nullptr)
        return;
    for (ATabWidgetContent *content : stacker->stackedWidgets(TID_None)) {
        auto *list = qobject_cast<Tabs::DevicesTabs::CDevicesTabBase *>(content);
        const TableId table = list ? list->currentTableId() : TID_None;
        if (table != TID_AmplifiersInProject && table != TID_UnassignedAmplifiers)
            continue;
        // Only a table that reports a setting (sorting on) has one to carry over.
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        list->tableSorting(column, order, table);
        if (column >= 0)
            sortings.insert(int(table), qMakePair(column, order));
    }
}

void CDeviceManagerView::applyListSorting(const QHash<int, QPair<int, Qt::SortOrder>> &sortings) const
{
    auto *stacker = qobject_cast<CTabWidgetStacker *>(m_deviceArea->find(TID_AmplifiersInProject));
    if (stacker == nullptr)
        return;
    for (ATabWidgetContent *content : stacker->stackedWidgets(TID_None)) {
        auto *list = qobject_cast<Tabs::DevicesTabs::CDevicesTabBase *>(content);
        const TableId table = list ? list->currentTableId() : TID_None;
        const auto found = sortings.constFind(int(table));
        if (found != sortings.constEnd())
            list->setTableSorting(found->first, found->second, table);
    }
}

void CDeviceManagerView::atLaterTurn(std::function<void()> job)
{
    // A zero timer, not a posted call: its timeout comes after the timers and input that came
    // due meanwhile, so the loop has its turn in between.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(0);
    connect(timer, &QTimer::timeout, this, [timer, job = std::move(job)] {
        timer->deleteLater();
        job();
    });
    timer->start();
}

void CDeviceManagerView::onDeviceListEditButtonClicked(bool)
{
    if (m_deviceEditDialog || m_deviceEditDialogDue || m_deviceArea == nullptr)
        return;
    if (!Controller::CSlicedWorkQueue::loopRunning()) {
        runDeviceEditDialog(makeDeviceEditDialog(QPixmap()));
        return;
    }
    // Each a turn of the event loop of its own, after the click's (which repaints what the
    // press changed): the picture of the window the dialog covers in two halves, the dialog
    // made, the dialog shown (its areas after its first paint).
    m_deviceEditDialogDue = true;
    auto backdrop = std::make_shared<QPixmap>();
    const auto band = [this, backdrop](int index) {
        if (m_deviceArea)
            CDeviceEditDialog::renderBackdropBand(CDeviceEditDialog::coveredWindow(this), *backdrop, index, 2);
    };
    atLaterTurn([this, band, backdrop] {
        band(0);
        atLaterTurn([this, band, backdrop] {
            band(1);
            atLaterTurn([this, backdrop] {
                m_deviceEditDialogDue = false;
                if (m_deviceEditDialog || !m_deviceArea)
                    return;
                QPointer<CDeviceEditDialog> made = makeDeviceEditDialog(*backdrop);
                *backdrop = QPixmap();
                made->showAreasAfterFirstPaint();
                atLaterTurn([this, made] { runDeviceEditDialog(made); });
            });
        });
    });
}

CDeviceEditDialog *CDeviceManagerView::makeDeviceEditDialog(const QPixmap &backdrop)
{
    // A dialog closed before still waiting for its teardown goes first (it gives the main
    // window back its moves).
    delete m_closedDialog.data();
    QWidget *content = viewContent();
    const QPoint global = mapToGlobal(content->pos());
    QWidget *window = GetMainWindow();
    const QPoint origin = window ? window->geometry().topLeft() : QPoint();
    const QRect contentRect(global - origin, content->size());

    QList<QVariant> items;
    m_deviceArea->selectedItems(items, TID_AmplifiersInProject);
    m_deviceArea->selectedItems(items, TID_UnassignedAmplifiers);
    m_deviceArea->clearSelection(TID_Channels);
    m_deviceArea->clearSelection(TID_AmplifiersInProject);
    m_deviceArea->clearSelection(TID_UnassignedAmplifiers);
    QHash<int, QPair<int, Qt::SortOrder>> sortings;
    readListSorting(sortings);

    auto *dialog = new CDeviceEditDialog(contentRect, this);
    dialog->setBackdrop(backdrop);
    m_deviceEditDialog = dialog;
    dialog->setSelectedItems(items, TID_AmplifiersInProject);
    dialog->setSelectedItems(items, TID_UnassignedAmplifiers);
    for (TableId table : { TID_AmplifiersInProject, TID_UnassignedAmplifiers }) {
        const auto found = sortings.constFind(int(table));
        if (found != sortings.constEnd())
            dialog->setTableSorting(found->first, found->second, table);
    }
    return dialog;
}

void CDeviceManagerView::runDeviceEditDialog(CDeviceEditDialog *made)
{
    QPointer<CDeviceManagerView> self(this);
    QPointer<CDeviceEditDialog> dialog(made);
    if (dialog)
        dialog->exec();
    // The nested event loop may have closed the project and with it this view or the dialog.
    if (!self)
        return;
    if (!dialog) {
        // Nothing to take back from it, but the editing state ends all the same.
        if (m_deviceArea)
            m_deviceArea->setDeviceListEditingEnabled(false, nullptr);
        return;
    }

    QList<QVariant> items;
    dialog->selectedItems(items, TID_AmplifiersInProject);
    dialog->selectedItems(items, TID_UnassignedAmplifiers);
    QHash<int, QPair<int, Qt::SortOrder>> sortings;
    for (TableId table : { TID_AmplifiersInProject, TID_UnassignedAmplifiers }) {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        dialog->tableSorting(column, order, table);
        if (column >= 0)
            sortings.insert(int(table), qMakePair(column, order));
    }
    if (ATabWidgetContent *list = m_deviceArea->find(TID_AmplifiersInProject))
        list->setSelectedItems(items, TID_AmplifiersInProject);
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr || !Controller::CSlicedWorkQueue::loopRunning()) {
        applyListSorting(sortings);
        delete dialog.data();
    } else {
        // The changes the dialog handed over are under way in the device work's slices: the
        // lists' sorting and the dialog's teardown (its lists' rows, the details area) each
        // begin a later slice of that work, in order with it. Meanwhile the view no longer
        // answers from the dialog, which stays hidden.
        m_deviceEditDialog.clear();
        m_closedDialog = dialog;
        Controller::CSlicedWorkQueue &work = controller->deviceWork();
        work.queueInOwnSlice([self, sortings] {
            if (self)
                self->applyListSorting(sortings);
        });
        work.queueInOwnSlice([dialog] { delete dialog.data(); });
    }
    m_deviceArea->setDeviceListEditingEnabled(false, nullptr);
    if (appOnlineMode == AOOM_Online) {
        if (Controller::AGuiInterface *gui = devicesGui())
            emit gui->scanDevices();
    }
}

void CDeviceManagerView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ASystemViewBase::onAppOpModeChanged(oldMode, newMode);
    if (m_deviceArea)
        m_deviceArea->onAppOpModeChanged(oldMode, newMode);
    if (m_detailsArea)
        m_detailsArea->onAppOpModeChanged(oldMode, newMode);
    if (m_deviceEditDialog)
        m_deviceEditDialog->onAppOpModeChanged(oldMode, newMode);
}

void CDeviceManagerView::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                                ApplicationOnlineOperationMode newMode)
{
    ASystemViewBase::onAppOnlineModeChanged(oldMode, newMode);
    if (m_deviceArea)
        m_deviceArea->onAppOnlineModeChanged(oldMode, newMode);
    if (m_detailsArea)
        m_detailsArea->onAppOnlineModeChanged(oldMode, newMode);
    if (m_deviceEditDialog)
        m_deviceEditDialog->onAppOnlineModeChanged(oldMode, newMode);
}

void CDeviceManagerView::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    if (m_deviceArea)
        m_deviceArea->onDataAboutToBeRemoved(type, id, extra);
    if (m_detailsArea)
        m_detailsArea->onDataAboutToBeRemoved(type, id, extra);
    if (m_deviceEditDialog)
        m_deviceEditDialog->onDataAboutToBeRemoved(type, id, extra);
}

void CDeviceManagerView::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    if (m_deviceArea)
        m_deviceArea->onDataAdded(type, id, extra);
    if (m_detailsArea)
        m_detailsArea->onDataAdded(type, id, extra);
    if (m_deviceEditDialog)
        m_deviceEditDialog->onDataAdded(type, id, extra);
}

void CDeviceManagerView::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    ASystemViewBase::onDataChanged(type, id, changedMembers, extra);
    if (m_deviceArea)
        m_deviceArea->onDataChanged(type, id, changedMembers, extra);
    if (m_detailsArea)
        m_detailsArea->onDataChanged(type, id, changedMembers, extra);
    if (m_deviceEditDialog)
        m_deviceEditDialog->onDataChanged(type, id, changedMembers, extra);
}

void CDeviceManagerView::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (const QVariant &id : ids)
        ASystemViewBase::onDataChanged(type, id, changedMembers, QVariant());
    if (m_deviceArea)
        m_deviceArea->onDataChangedList(type, ids, changedMembers);
    for (const QVariant &id : ids) {
        if (m_detailsArea)
            m_detailsArea->onDataChanged(type, id, changedMembers, QVariant());
        if (m_deviceEditDialog)
            m_deviceEditDialog->onDataChanged(type, id, changedMembers, QVariant());
    }
}

void CDeviceManagerView::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    if (m_deviceArea)
        m_deviceArea->onDataRemoved(type, id, extra);
    if (m_detailsArea)
        m_detailsArea->onDataRemoved(type, id, extra);
    if (m_deviceEditDialog)
        m_deviceEditDialog->onDataRemoved(type, id, extra);
}

void CDeviceManagerView::onViewInUseChanged(bool inUse)
{
    if (m_deviceArea)
        m_deviceArea->onViewInUseChanged(inUse);
    if (m_detailsArea)
        m_detailsArea->onViewInUseChanged(inUse);
}

} // namespace P7742::GUI::Views
