#include "Gui/Dialogs/CFirmwareUpdateDialog.h"

#include "CWaitCursor.h"
#include "Controller/AGuiInterface.h"
#include "Gui/Dialogs/DialogSupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs {

namespace {

QPixmap firmwareStatusImage(const char *path)
{
    return DialogSupport::statusPixmap(QString::fromLatin1(path), 16);
}

} // namespace

CFirmwareUpdateDialog::CFirmwareUpdateDialog(QWidget *parent)
    : CDialog(450, 600, true, parent)
    , m_criticalImage(firmwareStatusImage(":/quorvel/icons/images/ic_status_critical_15x15.png"))
    , m_questionImage(firmwareStatusImage(":/quorvel/icons/images/ic_status_question_15x15.png"))
    , m_warningImage(firmwareStatusImage(":/quorvel/icons/images/ic_status_warning_15x15.png"))
    , m_successImage(firmwareStatusImage(":/quorvel/icons/images/ic_status_activated_15x15.png"))
    , m_logSaver(QStringLiteral("FirmwareUpdate"), QStringLiteral("LogDirectory"), QStringLiteral("UpdateLog.txt"),
                 { tr("Error: Cannot open file %1 to save log message."), tr("Error writing to file %1.") })
{
    setWindowModality(Qt::ApplicationModal);
    if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
        emit gui->fwUpdateRequestInfo(m_headersTableOfDevices, m_tableOfDevices, m_notice, m_initError);
    setupUi();
    resetStatusDisplay();
    retranslateUi();
    updateButtons();
    connectUi();
    nextStepStartUpdate();
}

CFirmwareUpdateDialog::~CFirmwareUpdateDialog()
{
    const quorvel::Gui::CWaitCursor busy;
    if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
        emit gui->fwUpdateGuiTerminated();
}

void CFirmwareUpdateDialog::setupUi()
{
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignTop);

    const QString devices = m_tableOfDevices.size() == 1 ? tr("device:")
                                                         : tr("%1 devices:").arg(m_tableOfDevices.size());
    m_headerLabel = new QLabel(tr("%1 will update the following ").arg(QCoreApplication::applicationName()) + devices,
                               this);
    m_headerLabel->setMinimumHeight(30);
    m_headerLabel->setMaximumHeight(30);
    m_headerLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_headerLabel, 1, 0);

    m_deviceList = new QTreeView(this);
    m_deviceList->setToolTip(tr("List of the selected devices to be updated."));
    m_deviceList->setMinimumHeight(90);
    m_deviceList->setMaximumHeight(120);
    m_deviceList->setRootIsDecorated(false);
    m_deviceList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_deviceList->setSelectionMode(QAbstractItemView::NoSelection);
    m_deviceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_deviceList->setFocusPolicy(Qt::NoFocus);
    m_deviceList->setAlternatingRowColors(false);
    m_deviceList->setSortingEnabled(true);
    m_deviceList->sortByColumn(0, Qt::AscendingOrder);
    m_deviceModel = new QStandardItemModel(m_tableOfDevices.size(), m_headersTableOfDevices.size(), this);
    m_deviceModel->setHorizontalHeaderLabels(m_headersTableOfDevices);
    for (int row = 0; row < m_tableOfDevices.size(); ++row) {
        const QStringList &cells = m_tableOfDevices.at(row);
        for (int column = 0; column < cells.size() && column < m_headersTableOfDevices.size(); ++column)
            m_deviceModel->setData(m_deviceModel->index(row, column), cells.at(column), Qt::EditRole);
    }
    m_deviceList->setModel(m_deviceModel);
    for (int column = 0; column < m_deviceModel->columnCount(); ++column)
        m_deviceList->resizeColumnToContents(column);
    if (m_deviceModel->rowCount() > 0 && m_deviceModel->columnCount() > 0) {
        const QItemSelection all(m_deviceModel->index(0, 0),
                                 m_deviceModel->index(m_deviceModel->rowCount() - 1, m_deviceModel->columnCount() - 1));
        m_deviceList->selectionModel()->select(all, QItemSelectionModel::Select);
    }
    DialogSupport::shadowAsButton(m_deviceList);
    grid->addWidget(m_deviceList, 2, 0);

    m_statusGroup = new QGroupBox(this);
    m_statusIcon = new QLabel(m_statusGroup);
    m_statusIcon->hide();
    m_statusText = new QLabel(m_statusGroup);
    m_progressBar = new QProgressBar(m_statusGroup);
    m_progressBar->setRange(0, 100);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setAlignment(Qt::AlignCenter);
    DialogSupport::shadowAsButton(m_progressBar);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_statusIcon);
    statusRow->addWidget(m_statusText);
    statusRow->addStretch();
    auto *statusLayout = new QVBoxLayout(m_statusGroup);
    statusLayout->addLayout(statusRow);
    statusLayout->addWidget(m_progressBar);
    grid->addWidget(m_statusGroup, 3, 0);

    m_logGroup = new QGroupBox(this);
    m_log = new QTextEdit(m_logGroup);
    m_log->setReadOnly(true);
    QPalette logPalette = m_log->palette();
    logPalette.setColor(QPalette::Base, logPalette.color(QPalette::Mid));
    m_log->setPalette(logPalette);
    QFont logFont = m_log->font();
    logFont.setPointSize(11);
    m_log->setFont(logFont);
    m_saveLogButton = new QPushButton(m_logGroup);
    m_saveLogButton->setSizePolicy(QSizePolicy::Expanding, m_saveLogButton->sizePolicy().verticalPolicy());
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(3);
    saveRow->addWidget(m_saveLogButton, 1);
    auto *logLayout = new QVBoxLayout(m_logGroup);
    logLayout->addWidget(m_log);
    logLayout->addLayout(saveRow);
    grid->addWidget(m_logGroup, 4, 0);

    m_noteIcon = new QLabel(this);
    m_noteIcon->setPixmap(m_warningImage);
    m_noteTitle = new QLabel(this);
    m_noteTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); // beside the icon, not above it
    m_noteText = new QLabel(this);
    m_noteText->setWordWrap(true);
    m_noteText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *noteRow = new QHBoxLayout;
    noteRow->setSpacing(5);
    noteRow->setAlignment(Qt::AlignLeft);
    noteRow->addWidget(m_noteIcon);
    noteRow->addWidget(m_noteTitle);
    auto *note = new QVBoxLayout;
    note->setSpacing(10);
    note->setContentsMargins(0, 10, 0, 30);
    note->addLayout(noteRow);
    note->addWidget(m_noteText);
    grid->addLayout(note, 5, 0);

    m_nextStepIcon = new QLabel(this);
    m_nextStepIcon->setMaximumWidth(16);
    m_nextStepIcon->setPixmap(m_questionImage);
    m_nextStepText = new QLabel(this);
    m_nextStepText->setMinimumHeight(30);
    m_nextStepText->setWordWrap(true);
    auto *nextStep = new QHBoxLayout;
    nextStep->setSpacing(5);
    nextStep->setAlignment(Qt::AlignLeft);
    nextStep->setContentsMargins(0, 10, 0, 10);
    nextStep->addWidget(m_nextStepIcon);
    nextStep->addWidget(m_nextStepText);
    grid->addLayout(nextStep, 6, 0);
    setLayout(grid);

    m_continueButton = new QPushButton(this);
    m_continueButton->setSizePolicy(QSizePolicy::Expanding, m_continueButton->sizePolicy().verticalPolicy());
    m_cancelOrCloseButton = new QPushButton(this);
    m_helpButton = new QPushButton(this);
    addButton(m_continueButton, QDialogButtonBox::ActionRole);
    addButton(m_cancelOrCloseButton, QDialogButtonBox::ActionRole);
    addButton(m_helpButton, QDialogButtonBox::HelpRole);
    setTabOrder(m_continueButton, m_cancelOrCloseButton);
    setTabOrder(m_cancelOrCloseButton, m_helpButton);
    m_cancelOrCloseButton->setFocus();
}

void CFirmwareUpdateDialog::retranslateUi()
{
    setWindowTitle(tr("Firmware update"));
    m_statusGroup->setTitle(tr("Status"));
    m_logGroup->setTitle(tr("Log messages"));
    m_continueButton->setText(tr("Continue"));
    m_continueButton->setToolTip(tr("Continue updating the devices with the selected firmware."));
    m_helpButton->setText(tr("Help"));
    m_helpButton->setToolTip(tr("Open the corresponding Help topic."));
    m_saveLogButton->setText(tr("Save log"));
    m_saveLogButton->setToolTip(tr("Save the log message to a file."));
    m_noteTitle->setText(tr("Note:"));
}

void CFirmwareUpdateDialog::connectUi()
{
    connect(m_continueButton, &QPushButton::clicked, this, &CFirmwareUpdateDialog::on_continueButton_clicked);
    connect(m_cancelOrCloseButton, &QPushButton::clicked, this, &CFirmwareUpdateDialog::on_cancelOrCloseButton_clicked);
    connect(m_helpButton, &QPushButton::clicked, this, &CFirmwareUpdateDialog::on_helpButton_clicked);
    connect(m_saveLogButton, &QPushButton::clicked, this, &CFirmwareUpdateDialog::on_btnSaveLog_clicked);
    Controller::AGuiInterface *gui = DialogSupport::guiInterface();
    if (gui == nullptr)
        return;
    using Gui = Controller::AGuiInterface;
    connect(gui, &Gui::fwUpdateLoggingInfo, this, &CFirmwareUpdateDialog::on_loggingInfo);
    connect(gui, &Gui::fwUpdateStatusInfo, this, &CFirmwareUpdateDialog::on_statusInfo);
    connect(gui, &Gui::fwUpdateProgress, this, &CFirmwareUpdateDialog::on_progress);
    connect(gui, &Gui::fwUpdateProgressReset, this, &CFirmwareUpdateDialog::on_progressReset);
    connect(gui, &Gui::fwUpdateProgressUnknown, this, &CFirmwareUpdateDialog::on_progressUnknown);
    connect(gui, &Gui::fwUpdateRequestUserAction, this, &CFirmwareUpdateDialog::on_requestUserAction);
    connect(gui, &Gui::fwUpdateFinished, this, &CFirmwareUpdateDialog::on_updateFinished);
    connect(gui, &Gui::fwUpdateCancelStateChanged, this, &CFirmwareUpdateDialog::on_updateCancelStateChanged);
}

const QPixmap &CFirmwareUpdateDialog::image(StatusImage which) const
{
    switch (which) {
    case StatusImage::Critical:
        return m_criticalImage;
    case StatusImage::Question:
        return m_questionImage;
    case StatusImage::Warning:
        return m_warningImage;
    case StatusImage::Success:
        break;
    }
    return m_successImage;
}

void CFirmwareUpdateDialog::showStatusImage(StatusImage which)
{
    m_statusIcon->setPixmap(image(which));
}

void CFirmwareUpdateDialog::resetStatusDisplay()
{
    m_statusText->setText(QStringLiteral("-"));
    m_progressBar->reset();
}

void CFirmwareUpdateDialog::setNextStepText(const QString &text)
{
    m_nextStepText->setText(text);
    m_nextStepIcon->setPixmap(text.contains(QLatin1Char('?')) ? m_questionImage : m_warningImage);
}

void CFirmwareUpdateDialog::nextStepStartUpdate()
{
    if (m_beforeFirstStart) {
        m_noteIcon->show();
        m_noteTitle->show();
        if (!m_initError.isEmpty()) {
            m_noteText->setText(m_initError);
            m_nextStepIcon->hide();
            m_nextStepText->clear();
        } else {
            m_noteText->setText(m_notice);
            m_nextStepIcon->show();
            setNextStepText(tr("Start update?"));
        }
        m_noteText->show();
        m_logGroup->hide();
        m_statusGroup->hide();
        return;
    }
    m_noteIcon->hide();
    m_noteTitle->hide();
    m_noteText->hide();
    m_logGroup->show();
    m_statusGroup->show();
    m_nextStepIcon->show();
    setNextStepText(tr("Restart update?"));
}

void CFirmwareUpdateDialog::updateButtons()
{
    const bool offered = !m_updateRunning || m_waitingForUserAnswer;
    for (QPushButton *button : { m_continueButton, m_saveLogButton }) {
        button->setEnabled(offered);
        button->setVisible(offered);
    }
    if (m_updateSucceeded || !m_initError.isEmpty()) {
        m_cancelOrCloseButton->setText(tr("Close"));
        m_cancelOrCloseButton->setToolTip(tr("Close the dialog."));
        m_continueButton->setEnabled(false);
        m_continueButton->setVisible(false);
        return;
    }
    if (m_beforeFirstStart || m_updateRunning) {
        m_cancelOrCloseButton->setText(tr("Cancel"));
        m_cancelOrCloseButton->setToolTip(m_updateRunning ? tr("Cancel the update of the devices.")
                                                          : tr("Cancel the update of the devices and close the dialog."));
    } else {
        m_cancelOrCloseButton->setText(tr("Close"));
        m_cancelOrCloseButton->setToolTip(tr("Close the dialog."));
    }
    if (!m_updateRunning && !m_waitingForUserAnswer)
        nextStepStartUpdate();
}

void CFirmwareUpdateDialog::on_continueButton_clicked()
{
    Controller::AGuiInterface *gui = DialogSupport::guiInterface();
    m_cancelRequested = false;
    if (m_updateRunning && m_waitingForUserAnswer) {
        m_waitingForUserAnswer = false;
        if (gui != nullptr)
            emit gui->fwUpdateRequestUserAnswer(true);
    } else {
        m_log->clear();
        m_updateRunning = true;
        m_statusText->clear();
        if (gui != nullptr)
            emit gui->fwUpdateStart();
    }
    m_statusIcon->hide();
    m_noteIcon->hide();
    m_noteTitle->hide();
    m_noteText->hide();
    m_logGroup->show();
    m_statusGroup->show();
    m_nextStepIcon->hide();
    m_nextStepText->clear();
    m_beforeFirstStart = false;
    updateButtons();
}

void CFirmwareUpdateDialog::on_cancelOrCloseButton_clicked()
{
    Controller::AGuiInterface *gui = DialogSupport::guiInterface();
    resetStatusDisplay();
    if (m_waitingForUserAnswer) {
        m_waitingForUserAnswer = false;
        m_cancelRequested = true;
        if (gui != nullptr) {
            emit gui->fwUpdateRequestUserAnswer(false);
            emit gui->fwUpdateCancel();
        }
        showStatusImage(StatusImage::Warning);
    } else if (!m_updateRunning) {
        accept();
        updateButtons();
        return;
    } else {
        m_cancelRequested = true;
        if (gui != nullptr)
            emit gui->fwUpdateCancel();
        showStatusImage(StatusImage::Warning);
    }
    m_statusIcon->show();
    updateButtons();
}

void CFirmwareUpdateDialog::on_requestUserAction(const QString &message)
{
    m_waitingForUserAnswer = true;
    m_nextStepIcon->show();
    setNextStepText(QStringLiteral("%1. Click 'CONTINUE' to proceed.").arg(message));
    updateButtons();
}

void CFirmwareUpdateDialog::on_updateFinished(bool success)
{
    m_updateRunning = false;
    m_updateSucceeded = success;
    if (success)
        showStatusImage(StatusImage::Success);
    else
        showStatusImage(m_cancelRequested ? StatusImage::Warning : StatusImage::Critical);
    m_statusIcon->show();
    updateButtons();
}

void CFirmwareUpdateDialog::on_updateCancelStateChanged(bool cancelPossible)
{
    m_cancelPossible = cancelPossible;
    m_cancelOrCloseButton->setEnabled(cancelPossible);
}

void CFirmwareUpdateDialog::on_loggingInfo(const QString &logString)
{
    m_log->append(logString);
}

void CFirmwareUpdateDialog::on_statusInfo(const QString &statusStr)
{
    m_statusText->setText(statusStr);
}

void CFirmwareUpdateDialog::on_progress(int progress)
{
    if (progress >= 0)
        m_progressBar->setValue(progress);
}

void CFirmwareUpdateDialog::on_progressReset()
{
    m_progressBar->setRange(0, 100);
    m_progressBar->reset();
}

void CFirmwareUpdateDialog::on_progressUnknown()
{
    m_progressBar->setRange(0, 0);
}

void CFirmwareUpdateDialog::on_helpButton_clicked()
{
    if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
        gui->emitHelpRequest(QStringLiteral("/P7742_Service_FirmwareTab_FirmwareUpdateDialog.htm"));
}

void CFirmwareUpdateDialog::on_btnSaveLog_clicked()
{
    if (m_updateRunning && !m_waitingForUserAnswer)
        return;
    // The view holds lines without the last one's end; the file ends it.
    QString text = m_log->toPlainText();
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    m_logSaver.save(this, text);
}

void CFirmwareUpdateDialog::onDialogButtonBoxClicked(QAbstractButton *) {}

void CFirmwareUpdateDialog::reject()
{
    if (mayEnd())
        CDialog::reject();
}

void CFirmwareUpdateDialog::closeEvent(QCloseEvent *event)
{
    if (mayEnd())
        CDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace P7742::GUI::Dialogs
