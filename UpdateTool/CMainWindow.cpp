// The main window: device rows, control states, info line, buttons, log and messages.
#include "CMainWindow.h"

#include "CApplication.h"
#include "COcaDevice.h"
#include "COcaDevicesTreeWidget.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTextEdit>

namespace quorvel::TovanUpdate {

namespace {

// The window's global situation, in the order its tables test it.
enum class Situation { Conflict, Active, NothingSelected, Finished, Ready, Idle, NoAmplifiers };

// What the start and cancel-or-close buttons show in one situation.
struct ControlRow
{
    Situation situation;
    const char *startToolTip; // null: unchanged
    bool startVisible;
    bool startEnabled;
    bool cancelChanged;
    bool cancelEnabled;
    const char *cancelText; // null: unchanged
};

const ControlRow ControlRows[] = {
    { Situation::Conflict, "First resolve ID conflicts.", true, false, false, false, nullptr },
    { Situation::Active, nullptr, false, false, true, false, nullptr },
    { Situation::NothingSelected, "No device found for update.", true, false, false, false,
      nullptr },
    { Situation::Finished, "", false, false, true, true, "Close" },
    { Situation::Ready, "Start update", true, true, false, false, nullptr },
};

enum class InfoIcon { Warning, Waiting, Information, Question };

struct InfoRow
{
    Situation situation;
    const char *text;
    InfoIcon icon;
    bool alarm; // bold red; else normal weight in the colour mode's text colour
};

const InfoRow InfoRows[] = {
    { Situation::Conflict, "ID conflict. First resolve ID conflicts.", InfoIcon::Warning, true },
    { Situation::Active, "Update in progress.", InfoIcon::Waiting, false },
    { Situation::Finished, "Update completed.", InfoIcon::Information, false },
    { Situation::Idle, "Start update?", InfoIcon::Question, false },
    // Started without remote ids the list stays empty: say how to give the tool amplifiers.
    { Situation::NoAmplifiers,
      "No amplifiers to update. Start the update from Tesk (Service view, Firmware tab) with the "
      "amplifiers selected, or give their remote ids on the command line, joined by \"_\": "
      "TovanUpdate 1.01_1.02 <firmware folder>",
      InfoIcon::Information, false },
};

} // namespace

CMainWindow::CMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setupUi();
    retranslateUi();
    updateControlStates();
    updateInfoLabel();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/TovanUpdate/Resources/mac_TovanUpdate.ico")));
    CApplication *app = application();
    const bool open = app == nullptr || app->openHelpViewerOnStartUp();
    openHelpViewerOnStartPushButton->setChecked(open);
    updateIconForOpenHelpViewerOnStartPushButton(open);

    connect(startPushButton, &QPushButton::clicked, this, &CMainWindow::on_startPushButton_clicked);
    connect(cancelOrCloseButton, &QPushButton::clicked, this,
            &CMainWindow::on_cancelOrCloseButton_clicked);
    connect(helpPushButton, &QPushButton::clicked, this, &CMainWindow::on_helpPushButton_clicked);
    connect(openHelpViewerOnStartPushButton, &QPushButton::toggled, this,
            &CMainWindow::on_openHelpViewerOnStartPushButton_toggled);
    connect(saveLogPushButton, &QPushButton::clicked, this,
            &CMainWindow::on_saveLogPushButtonClicked);
    connect(devicesTreeWidget, &QTreeWidget::itemSelectionChanged, this,
            &CMainWindow::on_devicesTreeWidget_itemSelectionChanged);
}

CMainWindow::~CMainWindow() = default;

CApplication *CMainWindow::application() const
{
    return qobject_cast<CApplication *>(QCoreApplication::instance());
}

QTreeWidgetItem *CMainWindow::findDeviceWithIpInDeviceTree(const QString &ipAddress) const
{
    for (int i = 0; i < devicesTreeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = devicesTreeWidget->topLevelItem(i);
        if (item->text(ColumnIp) == ipAddress) {
            return item;
        }
    }
    return nullptr;
}

QTreeWidgetItem *CMainWindow::itemOf(const COcaDevice *device) const
{
    return device == nullptr ? nullptr : findDeviceWithIpInDeviceTree(device->descriptor.ipAddress);
}

void CMainWindow::fillDeviceItem(const COcaDevice *device, QTreeWidgetItem *item)
{
    item->setText(ColumnId, device->remId.toString());
    item->setText(ColumnIp, device->descriptor.ipAddress);
    item->setText(ColumnOca, device->sessionId != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    item->setData(ColumnStatus, Qt::DisplayRole, device->state);
    QString firmware;
    if (device->descriptor.firmwareFromTxtRecords(firmware)) {
        item->setText(ColumnFirmware, firmware);
    } else {
        qWarning("Failed to read the firmware version from the device service descriptor.");
    }
    item->setData(ColumnProgress, Qt::DisplayRole, device->progress);
    Qt::ItemFlags flags = item->flags();
    flags.setFlag(Qt::ItemIsEnabled, device->needsUpdate);
    item->setFlags(flags);
}

void CMainWindow::addDevice(const COcaDevice *device)
{
    if (device == nullptr) {
        return;
    }
    QTreeWidgetItem *item = itemOf(device);
    const bool isNew = item == nullptr;
    if (isNew) {
        item = new QTreeWidgetItem;
    }
    fillDeviceItem(device, item);
    if (isNew) {
        devicesTreeWidget->addTopLevelItem(item);
    }
}

void CMainWindow::removeDevice(const COcaDevice *device)
{
    QTreeWidgetItem *item = itemOf(device);
    if (item == nullptr) {
        return;
    }
    delete devicesTreeWidget->takeTopLevelItem(devicesTreeWidget->indexOfTopLevelItem(item));
}

void CMainWindow::updateSessionIdDevice(const COcaDevice *device)
{
    if (QTreeWidgetItem *item = itemOf(device)) {
        item->setText(ColumnOca, device->sessionId != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
}

void CMainWindow::updateDeviceState(const COcaDevice *device)
{
    if (QTreeWidgetItem *item = itemOf(device)) {
        item->setData(ColumnStatus, Qt::DisplayRole, device->state);
    }
}

void CMainWindow::updateDeviceProgress(const COcaDevice *device)
{
    if (QTreeWidgetItem *item = itemOf(device)) {
        item->setData(ColumnProgress, Qt::DisplayRole, device->progress);
    }
}

void CMainWindow::updateDeviceFirmwareVersion(const COcaDevice *device)
{
    QTreeWidgetItem *item = itemOf(device);
    QString firmware;
    if (item != nullptr && device->descriptor.firmwareFromTxtRecords(firmware)) {
        item->setText(ColumnFirmware, firmware);
    }
}

void CMainWindow::updateEnabledStateDevice(const COcaDevice *device)
{
    QTreeWidgetItem *item = itemOf(device);
    if (item == nullptr) {
        return;
    }
    Qt::ItemFlags flags = item->flags();
    flags.setFlag(Qt::ItemIsEnabled, device->needsUpdate);
    item->setFlags(flags);
    if (!device->needsUpdate) {
        setDeviceSelected(device, false);
    }
}

void CMainWindow::setDeviceSelected(const COcaDevice *device, bool selected)
{
    QTreeWidgetItem *item = itemOf(device);
    if (item == nullptr || item->isSelected() == selected) {
        return;
    }
    item->setSelected(selected);
    updateControlStates();
}

void CMainWindow::updateRemIdConflicts()
{
    updateInfoLabel();
    updateControlStates();
}

void CMainWindow::showNoticeFrame()
{
    m_noticeFrame->show();
}

void CMainWindow::hideNoticeFrame()
{
    m_noticeFrame->hide();
}

void CMainWindow::showLogMessageFrame()
{
    m_logMessageFrame->show();
}

void CMainWindow::hideLogMessageFrame()
{
    m_logMessageFrame->hide();
}

void CMainWindow::setNoticeText(const QString &text)
{
    m_noticeTextLabel->setText(text);
}

void CMainWindow::updateOpenHelpViewerOnStartup()
{
    if (CApplication *app = application()) {
        openHelpViewerOnStartPushButton->setChecked(app->openHelpViewerOnStartUp());
    }
}

void CMainWindow::updateControlStates()
{
    CApplication *app = application();
    const bool active = app != nullptr && app->isUpdateActive();
    const bool conflict = app != nullptr && app->remIdConflict();
    saveLogPushButton->setEnabled(!active);
    const bool anySelected = !devicesTreeWidget->selectedItems().isEmpty();
    const Situation situation = conflict ? Situation::Conflict
        : active                         ? Situation::Active
        : !anySelected                   ? Situation::NothingSelected
        : m_updateFinished               ? Situation::Finished
                                         : Situation::Ready;
    for (const ControlRow &row : ControlRows) {
        if (row.situation != situation) {
            continue;
        }
        if (row.startToolTip != nullptr) {
            startPushButton->setToolTip(tr(row.startToolTip));
        }
        // Once hidden, the start button stays hidden.
        if (!row.startVisible) {
            startPushButton->hide();
        }
        startPushButton->setEnabled(row.startEnabled);
        if (row.cancelChanged) {
            cancelOrCloseButton->setEnabled(row.cancelEnabled);
        }
        if (row.cancelText != nullptr) {
            cancelOrCloseButton->setText(tr(row.cancelText));
        }
        return;
    }
}

void CMainWindow::updateInfoLabel()
{
    CApplication *app = application();
    const Situation situation = app != nullptr && app->remIdConflict() ? Situation::Conflict
        : app != nullptr && app->isUpdateActive()                        ? Situation::Active
        : m_updateFinished                                               ? Situation::Finished
        : app != nullptr && app->requestedRemIds().isEmpty()             ? Situation::NoAmplifiers
                                                                         : Situation::Idle;
    for (const InfoRow &row : InfoRows) {
        if (row.situation != situation) {
            continue;
        }
        const QIcon *icon = nullptr;
        switch (row.icon) {
        case InfoIcon::Warning:
            icon = m_iconWarning.get();
            break;
        case InfoIcon::Waiting:
            icon = m_iconWaiting.get();
            break;
        case InfoIcon::Information:
            icon = m_iconInformation.get();
            break;
        case InfoIcon::Question:
            icon = m_iconQuestion.get();
            break;
        }
        m_infoIconLabel->setPixmap(icon->pixmap(16, 16));
        m_infoTextLabel->setText(tr(row.text));
        QFont font = m_infoTextLabel->font();
        font.setWeight(row.alarm ? QFont::Bold : QFont::Normal);
        m_infoTextLabel->setFont(font);
        const bool day = app != nullptr && app->colorMode() == Gui::CQuorvelStyle::CM_Day;
        const QColor colour = row.alarm ? QColor(Qt::red) : day ? QColor(Qt::black) : QColor(Qt::white);
        QPalette palette = m_infoTextLabel->palette();
        palette.setColor(QPalette::All, m_infoTextLabel->foregroundRole(), colour);
        m_infoTextLabel->setPalette(palette);
        return;
    }
}

void CMainWindow::updateIconForOpenHelpViewerOnStartPushButton(bool checked)
{
    openHelpViewerOnStartPushButton->setIcon(
        checked ? QIcon(QStringLiteral(":TovanUpdate/Resources/ic_check_on_16x16.png")) : QIcon());
}

void CMainWindow::on_updateLoggingInfo(const QString &loggingText)
{
    m_logTextEdit->append(loggingText);
}

void CMainWindow::on_updateFinished(const QList<QString> &, const QList<QString> &)
{
    m_updateFinished = true;
    updateControlStates();
    updateInfoLabel();
}

void CMainWindow::on_startPushButton_clicked()
{
    QList<QString> addresses;
    for (const QTreeWidgetItem *item : devicesTreeWidget->selectedItems()) {
        addresses.append(item->text(ColumnIp));
    }
    if (CApplication *app = application()) {
        app->startUpdate(addresses);
    }
    updateControlStates();
    updateInfoLabel();
}

void CMainWindow::on_cancelOrCloseButton_clicked()
{
    CApplication *app = application();
    if (app != nullptr && app->isUpdateActive()) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::quit();
}

void CMainWindow::on_helpPushButton_clicked()
{
    emit helpRequested(QStringLiteral("/P7742_ZEMO_Update.htm"));
}

void CMainWindow::on_openHelpViewerOnStartPushButton_toggled(bool checked)
{
    if (CApplication *app = application()) {
        app->setOpenHelpViewerOnStartup(checked);
    }
    updateIconForOpenHelpViewerOnStartPushButton(checked);
}

void CMainWindow::on_devicesTreeWidget_itemSelectionChanged()
{
    updateControlStates();
}

void CMainWindow::on_saveLogPushButtonClicked()
{
    QSettings settings;
    const QString folder = settings
                               .value(QStringLiteral("SaveLogDirectory"),
                                      QStandardPaths::writableLocation(
                                          QStandardPaths::DocumentsLocation))
                               .toString();
    const QString proposal = folder +
        QStringLiteral("/UpdateLog_%1.txt")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd-MM-yyyy_hh-mm")));
    QString fileName = QFileDialog::getSaveFileName(this, tr("Save as"), proposal,
                                                    tr("Text files (*.txt)"));
    if (fileName.isEmpty()) {
        return;
    }
    CApplication::forceFileNameExtension(fileName, QStringLiteral(".txt"), Qt::CaseSensitive);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        displayMessage(tr("Error: Cannot open file %1 to save log message.").arg(fileName),
                       tr("Error"), buttons, QMessageBox::Warning);
        return;
    }
    const QByteArray text = m_logTextEdit->toPlainText().toLatin1();
    if (file.write(text) != text.size()) {
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        displayMessage(tr("Error writing to file %1.").arg(fileName), tr("Error"), buttons,
                       QMessageBox::Warning);
    }
    file.close();
    const QString savedFolder = QFileInfo(file).absolutePath();
    if (!savedFolder.isEmpty()) {
        settings.setValue(QStringLiteral("SaveLogDirectory"), savedFolder);
    }
}

void CMainWindow::displayMessage(const QString &message, const QString &title,
                                 QFlags<QMessageBox::StandardButton> &buttons,
                                 QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, message, buttons, this);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    buttons = box.standardButton(box.clickedButton());
}

void CMainWindow::closeEvent(QCloseEvent *event)
{
    CApplication *app = application();
    if (app != nullptr && app->isUpdateActive()) {
        event->ignore();
    } else {
        event->accept();
    }
}

} // namespace quorvel::TovanUpdate
