// The device-list edit dialog: its areas on the temporary copy, the end of the editing, and
// the overlay that follows the main window.
#include "Gui/Dialogs/CDeviceEditDialog.h"

#include "Gui/CMessageBox.h"
#include "Gui/Dialogs/DialogSupport.h"
#include "Gui/Views/CTabWidgetStacker.h"
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"
#include "Gui/Views/DeviceManagerView/CDeviceArea.h"
#include "Gui/Views/Tabs/CDevicesTabBase.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "Gui/platform/LinuxWindowFunctions.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/DeviceEditReturnCode.h"
#include "DataModel/device.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QScopedValueRollback>
#include <QTextBrowser>
#include <QTimer>

#include <utility>

namespace P7742::GUI::Dialogs::DeviceEditDialog {

using Views::CTabArea;
using Views::Tabs::DevicesTabs::CDevicesTabBase;

namespace {

// The per-record error lines, in the order they are appended.
struct DeviceEditErrorLine
{
    Controller::DeviceEditReturnCode code;
    const char *text;
};

const DeviceEditErrorLine kDeviceEditErrorLines[] = {
    { Controller::DERC_DeviceNotExist, Controller::kDeviceEditTextNotExist },
    { Controller::DERC_RemIdInUse, Controller::kDeviceEditTextRemIdInUse },
    { Controller::DERC_NotInProject, Controller::kDeviceEditTextNotInProject },
    { Controller::DERC_NotEditable, Controller::kDeviceEditTextNotEditable },
    { Controller::DERC_ModelChange, Controller::kDeviceEditTextModelChange },
};

// Over the covered window: black at half opacity.
const QColor kDimming(0, 0, 0, 128);

// The highest code that is no error.
constexpr unsigned int kDeviceEditLastNoError = Controller::DERC_InProject;

QString deviceEditText(const char *text)
{
    return QCoreApplication::translate("CDeviceEditor", text);
}

} // namespace

CDeviceEditDialog::CDeviceEditDialog(const QRect &rect, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setupUi(rect);
}

CDeviceEditDialog::~CDeviceEditDialog()
{
    if (CMainWindow *window = GetMainWindow())
        window->setMovable(true);
}

void CDeviceEditDialog::setupUi(const QRect &rect)
{
    if (m_tempModel != nullptr)
        return;
    CMainWindow *mainWindow = GetMainWindow();
    if (mainWindow != nullptr)
        mainWindow->setMovable(false);
    m_window = coveredWindow(parentWidget());
    if (m_window)
        setGeometry(m_window->geometry());
    // Opaque: the dimmed window is painted from a picture of it (paintEvent), so the overlay
    // looks the same with or without a compositing window manager; it paints every pixel.
    setAttribute(Qt::WA_TranslucentBackground, false);
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_content = new QWidget(this);
    m_layout = new QGridLayout(m_content);
    m_layout->setVerticalSpacing(10);
    m_layout->setHorizontalSpacing(10);
    m_layout->setColumnStretch(0, 1);
    m_layout->setColumnStretch(1, 1);
    m_layout->setContentsMargins(10, 0, 10, 10);

    // The lists are made on the copy, editing, at once (none on the device manager's models
    // first); the channels tab, disabled here, makes no rows unless it is shown.
    m_tempModel = new Views::DeviceTable::CDevicesTableModelTempEdit(TID_AmplifiersInProject, this);
    m_deviceArea = new Views::CDeviceArea(this, m_tempModel);
    m_layout->addWidget(m_deviceArea, 1, 0);
    m_deviceArea->setCurrentTableId(TID_AmplifiersInProject);
    m_deviceArea->setTableIdEnabled(TID_Interfaces, false);
    m_deviceArea->setTableIdEnabled(TID_Channels, false);
    m_detailsArea = new Views::CDetailsArea(this);
    m_layout->addWidget(m_detailsArea, 1, 1);
    connectAreas();

    m_detailsArea->setDeviceListEditingEnabled(true);
    connect(m_tempModel, &Views::DeviceTable::CDevicesTableModelTempEdit::tempDataChanged, this,
            &CDeviceEditDialog::onTempDataChanged);
    connect(m_tempModel, &Views::DeviceTable::CDevicesTableModelTempEdit::tempBatchFinished, this,
            &CDeviceEditDialog::onTempBatchFinished);

    m_content->setGeometry(rect);
    const QRect window = m_window ? QRect(QPoint(), m_window->size()) : rect;
    m_contentMargins = QMargins(rect.left() - window.left(), rect.top() - window.top(),
                                window.right() - rect.right(), window.bottom() - rect.bottom());
    if (m_window)
        m_window->installEventFilter(this);
}

QWidget *CDeviceEditDialog::coveredWindow(QWidget *parent)
{
    // Without the main window (a view on its own), the parent's window is the one covered.
    if (CMainWindow *mainWindow = GetMainWindow())
        return mainWindow;
    return parent ? parent->window() : nullptr;
}

void CDeviceEditDialog::setBackdrop(const QPixmap &backdrop)
{
    m_backdrop = backdrop;
    m_backdropGiven = !backdrop.isNull();
}

void CDeviceEditDialog::renderBackdropBand(QWidget *window, QPixmap &picture, int band, int bands)
{
    if (window == nullptr || bands < 1 || band < 0 || band >= bands)
        return;
    const QSize size = window->size();
    if (band == 0) {
        const qreal ratio = window->devicePixelRatioF();
        picture = QPixmap(size * ratio);
        picture.setDevicePixelRatio(ratio);
        if (window->testAttribute(Qt::WA_TranslucentBackground))
            picture.fill(Qt::transparent);
    }
    const int top = size.height() * band / bands;
    const int bottom = size.height() * (band + 1) / bands;
    const QRect part(0, top, size.width(), bottom - top);
    window->render(&picture, part.topLeft(), QRegion(part),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
}

void CDeviceEditDialog::showAreasAfterFirstPaint()
{
    if (m_areasTimer != nullptr || isVisible())
        return;
    m_content->hide();
    // A zero timer: it comes after the timers and input due when the first paint ends.
    m_areasTimer = new QTimer(this);
    m_areasTimer->setSingleShot(true);
    m_areasTimer->setInterval(0);
    connect(m_areasTimer, &QTimer::timeout, this, [this] {
        m_content->show();
        // The focus the window's activation found nowhere while the areas were hidden.
        if (isActiveWindow() && focusWidget() == nullptr)
            focusNextPrevChild(true);
    });
}

void CDeviceEditDialog::connectAreas()
{
    connect(m_deviceArea, &Views::CDeviceArea::selectionChanged, this, &CDeviceEditDialog::onSelectionChanged);
    connect(m_deviceArea, &Views::CDeviceArea::deviceListEditButtonClicked, this,
            &CDeviceEditDialog::onDeviceListEditButtonClicked);
    connect(m_detailsArea, &Views::CDetailsArea::deviceData, this, &CDeviceEditDialog::deviceData,
            Qt::DirectConnection);
    connect(m_detailsArea, &Views::CDetailsArea::deviceModelEditable, this, &CDeviceEditDialog::deviceModelEditable,
            Qt::DirectConnection);
    // Queued: the record is taken at once (so it is deleted with the dialog if the dialog goes
    // first) and handled after the emitting event has ended.
    connect(m_detailsArea, &Views::CDetailsArea::setDeviceData, this, &CDeviceEditDialog::setDeviceData,
            Qt::DirectConnection);
}

QList<CTabArea *> CDeviceEditDialog::areasServing(TableId table) const
{
    QList<CTabArea *> areas;
    for (CTabArea *area : { static_cast<CTabArea *>(m_deviceArea), static_cast<CTabArea *>(m_detailsArea) }) {
        if (area != nullptr && area->tableIds().contains(table))
            areas << area;
    }
    return areas;
}

void CDeviceEditDialog::setSelectedItems(const QList<QVariant> &items, TableId table)
{
    for (CTabArea *area : areasServing(table)) {
        if (Views::ATabWidgetContent *tab = area->find(table))
            tab->setSelectedItems(items, table);
    }
}

void CDeviceEditDialog::selectedItems(QList<QVariant> &items, TableId table) const
{
    for (CTabArea *area : areasServing(table))
        area->selectedItems(items, table);
}

CDevicesTabBase *CDeviceEditDialog::amplifierList(CTabArea *area, TableId table) const
{
    Views::ATabWidgetContent *tab = area->find(table);
    if (auto *stacker = qobject_cast<Views::CTabWidgetStacker *>(tab)) {
        const QList<Views::ATabWidgetContent *> stacked = stacker->stackedWidgets(table);
        tab = stacked.isEmpty() ? nullptr : stacked.first();
    }
    return qobject_cast<CDevicesTabBase *>(tab);
}

void CDeviceEditDialog::setTableSorting(int column, Qt::SortOrder order, TableId table)
{
    for (CTabArea *area : areasServing(table)) {
        if (CDevicesTabBase *list = amplifierList(area, table))
            list->setTableSorting(column, order, table);
    }
}

void CDeviceEditDialog::tableSorting(int &column, Qt::SortOrder &order, TableId table)
{
    for (CTabArea *area : areasServing(table)) {
        if (CDevicesTabBase *list = amplifierList(area, table))
            list->tableSorting(column, order, table);
    }
}

void CDeviceEditDialog::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    m_deviceArea->onAppOpModeChanged(oldMode, newMode);
    m_detailsArea->onAppOpModeChanged(oldMode, newMode);
    reject();
}

void CDeviceEditDialog::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                               ApplicationOnlineOperationMode newMode)
{
    m_deviceArea->onAppOnlineModeChanged(oldMode, newMode);
    m_detailsArea->onAppOnlineModeChanged(oldMode, newMode);
    if (newMode == AOOM_Online)
        reject();
}

void CDeviceEditDialog::onDataAboutToBeRemoved(DataType dataType, const QVariant &id, QVariant v)
{
    m_deviceArea->onDataAboutToBeRemoved(dataType, id, v);
    m_detailsArea->onDataAboutToBeRemoved(dataType, id, v);
}

void CDeviceEditDialog::onDataAdded(DataType dataType, const QVariant &id, QVariant v)
{
    m_deviceArea->onDataAdded(dataType, id, v);
    m_detailsArea->onDataAdded(dataType, id, v);
}

void CDeviceEditDialog::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, QVariant v)
{
    m_deviceArea->onDataChanged(dataType, id, changes, v);
    m_detailsArea->onDataChanged(dataType, id, changes, v);
}

void CDeviceEditDialog::onDataRemoved(DataType dataType, const QVariant &id, QVariant v)
{
    m_deviceArea->onDataRemoved(dataType, id, v);
    m_detailsArea->onDataRemoved(dataType, id, v);
}

void CDeviceEditDialog::reject()
{
}

void CDeviceEditDialog::deviceData(const QVariant &id, DataModel::ARecord *rec)
{
    if (auto *device = dynamic_cast<DataModel::CDeviceRecord *>(rec))
        m_tempModel->dataRecord(id, device);
}

void CDeviceEditDialog::deviceModelEditable(const QVariant &id, bool &editable)
{
    editable = !m_tempModel->isDataModelDevice(id);
}

void CDeviceEditDialog::setDeviceData(const QVariant &id, DataModel::ARecord *rec)
{
    if (rec == nullptr)
        return;
    const bool first = m_pending.empty();
    m_pending.push_back(PendingRecord { id, std::unique_ptr<DataModel::ARecord>(rec) });
    if (first)
        QTimer::singleShot(0, this, &CDeviceEditDialog::takePendingRecords);
}

void CDeviceEditDialog::takePendingRecords()
{
    std::vector<PendingRecord> pending;
    pending.swap(m_pending);
    for (const PendingRecord &entry : pending) {
        if (auto *device = dynamic_cast<const DataModel::CDeviceRecord *>(entry.record.get()))
            m_tempModel->setDataRecord(entry.id, device);
    }
}

void CDeviceEditDialog::onSelectionChanged(const QList<QVariant> &newItems, TableId table)
{
    m_currentTableId = table;
    m_detailsArea->onExternalSelectionChanged(newItems, table);
}

void CDeviceEditDialog::onTempDataChanged(DataType dataType, const QVariant &id, quint64 changes, QVariant v)
{
    onDataChanged(dataType, id, changes, v);
    if (dataType == DT_Device && (changes & DataModel::CDeviceRecord::M_Flags) != 0
        && m_tempModel->deviceInProject(id) && m_tempModel->rowOfUniqueId(id.toString()) >= 0) {
        // Inside a batch only the last one is selected, at its end: every selection rebuilds
        // the properties page.
        if (m_tempModel->inBatch())
            m_batchSelection = id.toString();
        else
            setSelectedItems({ QVariant(id.toString()) }, TID_AmplifiersInProject);
    }
}

void CDeviceEditDialog::onTempBatchFinished()
{
    const QString id = std::exchange(m_batchSelection, QString());
    if (id.isEmpty())
        return;
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr || !Controller::CSlicedWorkQueue::loopRunning()) {
        selectBatchLast(id);
        return;
    }
    // The lists take the batch's rows at its end; the selection (and with it the properties
    // page the details area builds for it) begins a slice of the device work of its own.
    QPointer<CDeviceEditDialog> self(this);
    controller->deviceWork().queueInOwnSlice([self, id] {
        if (self)
            self->selectBatchLast(id);
    });
}

void CDeviceEditDialog::selectBatchLast(const QString &id)
{
    if (m_tempModel->deviceInProject(QVariant(id)) && m_tempModel->rowOfUniqueId(id) >= 0)
        setSelectedItems({ QVariant(id) }, TID_AmplifiersInProject);
}

QString CDeviceEditDialog::errorText(const QList<DataModel::CDeviceRecord> &records, const QList<unsigned int> &codes,
                                     unsigned int result)
{
    QString errors;
    if (result <= kDeviceEditLastNoError)
        return errors;
    for (int index = 0; index < records.size() && index < codes.size(); ++index) {
        const QString remId = records.at(index).remId().toString();
        for (const DeviceEditErrorLine &line : kDeviceEditErrorLines) {
            if ((codes.at(index) & line.code) != 0)
                errors += deviceEditText(line.text).arg(remId);
        }
    }
    if ((result & Controller::DERC_NoFreeRemId) != 0)
        errors += deviceEditText(Controller::kDeviceEditTextNoFreeRemId);
    return errors;
}

unsigned int CDeviceEditDialog::checkUserChanges(QString &errors)
{
    QList<DataModel::CDeviceRecord> records;
    m_tempModel->userChanges(records);
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr)
        return 0;
    QList<Controller::DeviceEditReturnCodes> codes;
    const unsigned int result = controller->checkDeviceRecordList(records, &codes);
    QList<unsigned int> words;
    for (Controller::DeviceEditReturnCodes code : qAsConst(codes))
        words << unsigned(code);
    errors = errorText(records, words, result);
    return result;
}

void CDeviceEditDialog::onDeviceListEditButtonClicked(bool checked)
{
    if (checked)
        return;
    // A list still being added (or the lists' first rows) is done before the changes are read.
    Views::DeviceTable::CDevicesTableModelTempEdit::finishPendingAdds();
    QList<DataModel::CDeviceRecord> records;
    if (!m_tempModel->userChanges(records)) {
        accept();
        return;
    }
    QString errors;
    if (checkUserChanges(errors) > kDeviceEditLastNoError) {
        QPointer<CDeviceEditDialog> self(this);
        const bool discard = showErrors(errors);
        if (!self)
            return;
        if (discard)
            discardChanges();
        return;
    }
    CMessageBoxButtons::StandardButtons answer = CMessageBoxButtons::Yes | CMessageBoxButtons::No
        | CMessageBoxButtons::Cancel;
    if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
        emit gui->displayMessage(tr("Do you want to apply the changes?"), tr("Device changes"), answer,
                                 Controller::AGuiInterface::MT_Warning);
    if (answer == CMessageBoxButtons::Yes)
        applyUserChanges();
    else if (answer == CMessageBoxButtons::No)
        discardChanges();
    else
        continueEditing();
}

bool CDeviceEditDialog::showErrors(const QString &errors)
{
    CMessageBox box(tr("The device configuration contains the following errors:"), tr("Device configuration error"),
                    CMessageBox::Warning, CMessageBoxButtons::Ok | CMessageBoxButtons::Discard, this);
    auto *browser = new QTextBrowser(&box);
    browser->setObjectName(QStringLiteral("deviceEditErrors"));
    browser->setReadOnly(true);
    browser->setWordWrapMode(QTextOption::WordWrap);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setContentsMargins(0, 0, 0, 0);
    QPalette palette = browser->palette();
    palette.setBrush(QPalette::All, QPalette::Base, palette.brush(palette.currentColorGroup(), QPalette::Mid));
    browser->setPalette(palette);
    browser->setPlainText(errors);
    box.addWidget(browser);
    box.addWidget(new QLabel(tr("Choose OK to continue editing or Discard to discard all changes."), &box));
    box.exec();
    switch (box.selectedButton()) {
    case CMessageBoxButtons::Discard:
        return true;
    case CMessageBoxButtons::Ok:
        continueEditing();
        return false;
    default:
        // Closed without a button: the button stays unchecked until the user presses it again.
        return false;
    }
}

void CDeviceEditDialog::continueEditing()
{
    m_deviceArea->setDeviceListEditingEnabled(true, nullptr);
}

void CDeviceEditDialog::applyUserChanges()
{
    QList<DataModel::CDeviceRecord> records;
    if (m_tempModel->userChanges(records)) {
        if (Controller::AController *controller = CApplication::controller())
            controller->setDeviceRecordList(records);
    }
    accept();
}

void CDeviceEditDialog::discardChanges()
{
    accept();
}

void CDeviceEditDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Every pixel painted (no background is filled under it): the picture, and the window's
    // colour where the picture does not reach (none yet, or the window grown since); dimmed.
    QRegion bare(event->rect());
    if (!m_backdrop.isNull()) {
        painter.drawPixmap(QPointF(0, 0), m_backdrop);
        bare -= QRect(QPoint(), m_backdrop.size() / m_backdrop.devicePixelRatio());
    }
    for (const QRect &part : bare)
        painter.fillRect(part, palette().color(QPalette::Window));
    painter.setPen(QColor(125, 125, 125));
    painter.setBrush(kDimming);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    if (m_areasTimer != nullptr && !m_content->isVisible() && !m_areasTimer->isActive())
        m_areasTimer->start();
}

void CDeviceEditDialog::grabBackdrop()
{
    // The window renders itself into the picture; the overlay, a window of its own, is not in it.
    // Rendering may deliver the window's pending resize, which comes back here: once is enough.
    if (m_grabbing)
        return;
    const QScopedValueRollback<bool> grabbing(m_grabbing, true);
    m_backdrop = m_window ? m_window->grab() : QPixmap();
    update();
}

void CDeviceEditDialog::showEvent(QShowEvent *event)
{
    if (!std::exchange(m_backdropGiven, false))
        grabBackdrop();
    disableAnimationForWidget(this);
    QDialog::showEvent(event);
}

bool CDeviceEditDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        followWindow();
    return QDialog::eventFilter(watched, event);
}

void CDeviceEditDialog::followWindow()
{
    if (!m_window)
        return;
    setGeometry(m_window->geometry());
    m_content->setGeometry(QRect(QPoint(), m_window->size()).marginsRemoved(m_contentMargins));
    if (isVisible())
        grabBackdrop();
}

} // namespace P7742::GUI::Dialogs::DeviceEditDialog
