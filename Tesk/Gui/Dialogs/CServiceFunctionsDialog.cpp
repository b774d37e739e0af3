#include "Gui/Dialogs/CServiceFunctionsDialog.h"

#include "CWaitCursor.h"
#include "Controller/AGuiInterface.h"
#include "Gui/Dialogs/DialogSupport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::ServiceFunctionsDialog {

namespace {

using Caps = CServiceFunctionsCapabilities;
using Acts = CServiceFunctionsActions;

// The option buttons of the two option groups: object name, capability, answer field.
struct ServiceOptionRow
{
    const char *name;
    bool Caps::*capability;
    bool Acts::*value;
};

constexpr ServiceOptionRow kHwVariantRows[] = {
    { "hwVariant100V", &Caps::m_hwVariants100V, &Acts::m_hwVariants100V },
    { "hwVariantLcdTypeN", &Caps::m_hwVariantsLcdTypeN, &Acts::m_hwVariantsLcdTypeN },
    { "hwVariantLcdTypeP2", &Caps::m_hwVariantsLcdTypeP2, &Acts::m_hwVariantsLcdTypeP2 },
    { "hwVariantAdditionalFeatures", &Caps::m_hwVariantsAdditionalFeatures, &Acts::m_hwVariantsAdditionalFeatures },
};

constexpr ServiceOptionRow kEraseOptionRows[] = {
    { "eraseOptFwVersionNo", &Caps::m_eraseOptFwVersionNo, &Acts::m_eraseOptFwVersionNo },
    { "eraseOptBaseSettings", &Caps::m_eraseOptBaseSettings, &Acts::m_eraseOptBaseSettings },
    { "eraseOptUserSettings", &Caps::m_eraseOptUserSettings, &Acts::m_eraseOptUserSettings },
    { "eraseOptLogFile", &Caps::m_eraseOptLogFile, &Acts::m_eraseOptLogFile },
    { "eraseOptAmpPreset", &Caps::m_eraseOptAmpPreset, &Acts::m_eraseOptAmpPreset },
    { "eraseOptEventLog", &Caps::m_eraseOptEventLog, &Acts::m_eraseOptEventLog },
};

// The erase commands, in the order of their numbers 1 to 7.
struct EraseCommandRow
{
    const char *name;
    bool Caps::*capability;
};

constexpr EraseCommandRow kEraseCommandRows[] = {
    { "eraseCmdFwVersionNo", &Caps::m_eraseCmdFwVersionNo }, { "eraseCmdBaseSettings", &Caps::m_eraseCmdBaseSettings },
    { "eraseCmdUserSettings", &Caps::m_eraseCmdUserSettings }, { "eraseCmdLogFile", &Caps::m_eraseCmdLogFile },
    { "eraseCmdAmpPreset", &Caps::m_eraseCmdAmpPreset }, { "eraseCmdEventLog", &Caps::m_eraseCmdEventLog },
    { "eraseCmdIdSettings", &Caps::m_eraseCmdIdSettings },
};

QPushButton *fixedButton(const QString &text, int width, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedWidth(width);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// The texts of the option and command buttons (the same six in both erase groups).
QStringList eraseTexts()
{
    return { CServiceFunctionsDialog::tr("Firmware version number"), CServiceFunctionsDialog::tr("Basic settings"),
             CServiceFunctionsDialog::tr("User settings"), CServiceFunctionsDialog::tr("Log file"),
             CServiceFunctionsDialog::tr("AmpPresets"), CServiceFunctionsDialog::tr("Event log") };
}

} // namespace

CServiceFunctionsDialog::CServiceFunctionsDialog(QWidget *parent)
    : CDialog(450, 750, true, parent)
{
    setWindowModality(Qt::ApplicationModal);
    Controller::AGuiInterface *gui = DialogSupport::guiInterface();
    if (gui != nullptr)
        emit gui->serviceFunctionsReqCapabilities(m_capabilities);
    setupUi();
    adaptUiToCapabilities();
    setWindowTitle(tr("Service functions"));
    setHelpAnchor(QStringLiteral("/P7742_SystemViews_Service.htm"));
    if (gui != nullptr)
        connect(gui, &Controller::AGuiInterface::serviceFunctionsResponseActions, this,
                &CServiceFunctionsDialog::on_serviceFunctionsResponseActions);
    DialogSupport::connectHelp(this);

    setEnabled(false);
    show();
    if (!m_waitCursor)
        m_waitCursor = std::make_unique<quorvel::Gui::CWaitCursor>();
    QCoreApplication::processEvents();
    Acts initial;
    initial.m_hwVariantsRequest = m_capabilities.m_hwVariants ? Acts::RK_Read : Acts::RK_None;
    initial.m_eraseOptsRequest = m_capabilities.m_eraseOpts ? Acts::RK_Read : Acts::RK_None;
    initial.m_serialNumberRequest = m_capabilities.m_serialNumber ? Acts::RK_Read : Acts::RK_None;
    initial.m_ownerNameRequest = m_capabilities.m_ownerName ? Acts::RK_Read : Acts::RK_None;
    sendRequest(initial);
    setEnabled(true);
}

CServiceFunctionsDialog::~CServiceFunctionsDialog() = default;

QPushButton *CServiceFunctionsDialog::requestButton(const QString &text, const QString &toolTip, Fill fill, int width)
{
    QPushButton *button = fixedButton(text, width, this);
    button->setToolTip(toolTip);
    connect(button, &QPushButton::clicked, this, [this, fill] {
        Acts request;
        fill(request);
        sendRequest(request);
    });
    m_requestButtons.push_back(button);
    return button;
}

QGroupBox *CServiceFunctionsDialog::optionGroup(const QString &title, const char *const *names,
                                                const QStringList &texts, std::vector<QPushButton *> &buttons,
                                                QPushButton *read, QPushButton *write)
{
    auto *group = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(group);
    for (int i = 0; i < texts.size(); ++i) {
        QPushButton *option = fixedButton(texts.at(i), 200, group);
        option->setCheckable(true);
        option->setObjectName(QLatin1String(names[i]));
        layout->addWidget(option);
        buttons.push_back(option);
    }
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(read);
    row->addWidget(write);
    layout->addLayout(row);
    return group;
}

void CServiceFunctionsDialog::setupUi()
{
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignTop);

    // Hardware variants: Write carries the four check states.
    QPushButton *hwRead = requestButton(tr("Read"), tr("Read the hardware variant from the amplifier."),
                                        [](Acts &a) { a.m_hwVariantsRequest = Acts::RK_Read; });
    QPushButton *hwWrite = requestButton(tr("Write"), tr("Write the hardware variant to the amplifier."),
                                         [this](Acts &a) {
                                             a.m_hwVariantsRequest = Acts::RK_Write;
                                             for (size_t i = 0; i < m_hwButtons.size(); ++i)
                                                 a.*kHwVariantRows[i].value = m_hwButtons[i]->isChecked();
                                         });
    const char *hwNames[] = { kHwVariantRows[0].name, kHwVariantRows[1].name, kHwVariantRows[2].name,
                              kHwVariantRows[3].name };
    m_hwGroup = optionGroup(tr("Hardware variants"), hwNames,
                            { tr("100V power supply"), tr("LCD type N"), tr("LCD type P2"), tr("Additional features") },
                            m_hwButtons, hwRead, hwWrite);
    // The two LCD types exclude each other; their clicks send nothing.
    QPushButton *lcdN = m_hwButtons[1];
    QPushButton *lcdP2 = m_hwButtons[2];
    connect(lcdN, &QPushButton::clicked, this, [lcdN, lcdP2] {
        if (lcdN->isChecked() && lcdP2->isChecked())
            lcdP2->setChecked(false);
    });
    connect(lcdP2, &QPushButton::clicked, this, [lcdN, lcdP2] {
        if (lcdN->isChecked() && lcdP2->isChecked())
            lcdN->setChecked(false);
    });
    grid->addWidget(m_hwGroup, 1, 0);

    QPushButton *optRead = requestButton(tr("Read"), tr("Read the erase options from the amplifier."),
                                         [](Acts &a) { a.m_eraseOptsRequest = Acts::RK_Read; });
    QPushButton *optWrite = requestButton(tr("Write"), tr("Write the erase options to the amplifier."),
                                          [](Acts &a) { a.m_eraseOptsRequest = Acts::RK_Write; });
    const char *optNames[6];
    for (int i = 0; i < 6; ++i)
        optNames[i] = kEraseOptionRows[i].name;
    m_eraseOptsGroup = optionGroup(tr("Erase options"), optNames, eraseTexts(), m_eraseOptButtons, optRead, optWrite);
    grid->addWidget(m_eraseOptsGroup, 2, 0);

    // Erase commands go out at once, without a question.
    m_eraseCmdsGroup = new QGroupBox(tr("Erase commands"), this);
    auto *cmdLayout = new QVBoxLayout(m_eraseCmdsGroup);
    const QStringList cmdTexts = eraseTexts() << tr("ID settings");
    const QStringList cmdTips { tr("Clear the firmware version number"), tr("Clear basic settings"),
                                tr("Clear user settings"), tr("Clear log file"), tr("Clear AmpPresets"),
                                tr("Clear event log"), tr("Reset the ID settings to default.") };
    for (int i = 0; i < cmdTexts.size(); ++i) {
        const int command = i + 1;
        QPushButton *button = requestButton(cmdTexts.at(i), cmdTips.at(i), [command](Acts &a) { a.m_eraseCmd = command; });
        button->setParent(m_eraseCmdsGroup);
        button->setObjectName(QLatin1String(kEraseCommandRows[i].name));
        cmdLayout->addWidget(button);
        m_eraseCmdButtons.push_back(button);
    }
    grid->addWidget(m_eraseCmdsGroup, 3, 0);

    auto textGroup = [&](const QString &title, QLineEdit *&edit, const QString &what, qint32 Acts::*request,
                         QString Acts::*value) {
        auto *group = new QGroupBox(title, this);
        edit = new QLineEdit(group);
        QLineEdit *line = edit;
        QPushButton *read = requestButton(tr("Read"), tr("Read the %1 from the amplifier.").arg(what),
                                          [request](Acts &a) { a.*request = Acts::RK_Read; });
        QPushButton *write = requestButton(tr("Write"), tr("Write the %1 to the amplifier.").arg(what),
                                           [request, value, line](Acts &a) {
                                               a.*request = Acts::RK_Write;
                                               a.*value = line->text();
                                           });
        auto *row = new QHBoxLayout(group);
        row->addWidget(edit);
        row->addWidget(read);
        row->addWidget(write);
        return group;
    };
    m_serialGroup = textGroup(tr("Serial number"), m_serialNumberEdit, tr("serial number"),
                              &Acts::m_serialNumberRequest, &Acts::m_serialNumber);
    m_ownerGroup = textGroup(tr("Owner name"), m_ownerNameEdit, tr("owner name"), &Acts::m_ownerNameRequest,
                             &Acts::m_ownerName);
    grid->addWidget(m_serialGroup, 4, 0);
    grid->addWidget(m_ownerGroup, 5, 0);

    m_bootButton = requestButton(tr("Boot"), tr("Boot the amplifier."), [](Acts &a) { a.m_bootDevice = 1; }, 100);
    m_setClockButton = requestButton(tr("Set clock"),
                                     tr("Set the clock of the amplifier to the clock of the computer"),
                                     [](Acts &a) { a.m_setClock = 1; }, 100);
    auto *last = new QHBoxLayout;
    last->addWidget(m_bootButton, 1);
    last->addWidget(m_setClockButton, 1);
    last->addStretch(1);
    grid->addLayout(last, 6, 0);
    setLayout(grid);

    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setToolTip(tr("Close the Service functions dialog."));
    m_helpButton = new QPushButton(tr("Help"), this);
    m_helpButton->setToolTip(tr("Open the corresponding Help topic."));
    addButton(m_closeButton, QDialogButtonBox::AcceptRole);
    addButton(m_helpButton, QDialogButtonBox::HelpRole);
    setTabOrder(m_closeButton, m_helpButton);
    m_closeButton->setFocus();
}

void CServiceFunctionsDialog::adaptUiToCapabilities()
{
    const Caps &c = m_capabilities;
    m_hwGroup->setVisible(c.m_hwVariants);
    for (size_t i = 0; i < m_hwButtons.size(); ++i)
        m_hwButtons[i]->setVisible(c.*kHwVariantRows[i].capability);
    m_eraseOptsGroup->setVisible(c.m_eraseOpts);
    for (size_t i = 0; i < m_eraseOptButtons.size(); ++i)
        m_eraseOptButtons[i]->setVisible(c.*kEraseOptionRows[i].capability);
    m_eraseCmdsGroup->setVisible(c.m_eraseCmds);
    for (size_t i = 0; i < m_eraseCmdButtons.size(); ++i)
        m_eraseCmdButtons[i]->setVisible(c.*kEraseCommandRows[i].capability);
    m_serialGroup->setVisible(c.m_serialNumber);
    m_serialNumberEdit->setMaxLength(c.m_serialNumberMaxLength);
    m_ownerGroup->setVisible(c.m_ownerName);
    m_ownerNameEdit->setMaxLength(c.m_ownerNameMaxLength);
    m_bootButton->setVisible(c.m_bootDevice);
    m_setClockButton->setVisible(c.m_setClock);
}

void CServiceFunctionsDialog::blockControls(bool block)
{
    for (QPushButton *button : m_requestButtons)
        button->blockSignals(block);
    for (const auto *list : { &m_hwButtons, &m_eraseOptButtons }) {
        for (QPushButton *button : *list)
            button->blockSignals(block);
    }
    m_serialNumberEdit->blockSignals(block);
    m_ownerNameEdit->blockSignals(block);
}

void CServiceFunctionsDialog::sendRequest(const CServiceFunctionsActions &request)
{
    if (!m_waitCursor)
        m_waitCursor = std::make_unique<quorvel::Gui::CWaitCursor>();
    blockControls(true);
    QCoreApplication::processEvents();
    m_requestPending = true;
    if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
        emit gui->serviceFunctionsReqActions(request);
    // The control answers inside the emit; one that did not never will.
    if (m_requestPending) {
        qWarning("Service functions: the request was not answered");
        endRequest();
    }
}

void CServiceFunctionsDialog::endRequest()
{
    m_waitCursor.reset();
    blockControls(false);
    m_requestPending = false;
}

void CServiceFunctionsDialog::on_serviceFunctionsResponseActions(const CServiceFunctionsActions &actions,
                                                                 const QString &errorMsg)
{
    if (!m_requestPending)
        return;
    if (!errorMsg.isEmpty()) {
        m_waitCursor.reset();
        DialogSupport::showError(errorMsg);
    } else {
        if (actions.m_hwVariantsRequest == Acts::RK_Read) {
            for (size_t i = 0; i < m_hwButtons.size(); ++i)
                m_hwButtons[i]->setChecked(actions.*kHwVariantRows[i].value);
        }
        if (actions.m_eraseOptsRequest == Acts::RK_Read) {
            for (size_t i = 0; i < m_eraseOptButtons.size(); ++i)
                m_eraseOptButtons[i]->setChecked(actions.*kEraseOptionRows[i].value);
        }
        if (actions.m_serialNumberRequest == Acts::RK_Read)
            m_serialNumberEdit->setText(actions.m_serialNumber);
        if (actions.m_ownerNameRequest == Acts::RK_Read)
            m_ownerNameEdit->setText(actions.m_ownerName);
    }
    endRequest();
}

void CServiceFunctionsDialog::emitTerminated()
{
    if (m_terminated)
        return;
    m_terminated = true;
    if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
        emit gui->serviceFunctionsTerminated();
}

void CServiceFunctionsDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (buttonRole(button) == QDialogButtonBox::AcceptRole)
        emitTerminated();
    CDialog::onDialogButtonBoxClicked(button);
}

void CServiceFunctionsDialog::closeEvent(QCloseEvent *event)
{
    emitTerminated();
    event->accept();
}

void CServiceFunctionsDialog::reject()
{
    emitTerminated();
    CDialog::reject();
}

} // namespace P7742::GUI::Dialogs::ServiceFunctionsDialog
