#include "Gui/Dialogs/CProjectSettingsDialog.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/userPreferences.h"
#include "Controller/AGuiInterface.h"
#include "Gui/Dialogs/CPasswordDialog.h"
#include "Gui/Dialogs/DialogSupport.h"
#include "MessageBoxButtons.h"
#include "dataTypes/CDelay.h"
#include "dataTypes/CLength.h"
#include "dataTypes/CTemperature.h"
#include "dataTypes/CoreLibFunctions.h"

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::ProjectSettingsDialog {

namespace {

using Info = DataModel::CProjectInfoRecord;
using Settings = DataModel::CProjectSettingsRecord;
using quorvel::CoreLib::DataTypes::UnitDelay;
using quorvel::CoreLib::DataTypes::UnitLength;
using quorvel::CoreLib::DataTypes::UnitTemperature;
using quorvel::CoreLib::DataTypes::UnitWeight;

// Shown masked for an active password (the password itself is never read): two different
// texts of eight characters, so an edit of only one field never matches the other.
const QString kPasswordPlaceholder = QStringLiteral("pw-held1");
const QString kConfirmPlaceholder = QStringLiteral("pw-held2");

constexpr int kMaxPasswordLength = 16;
constexpr int kProtectionPage = 3;

constexpr Settings::DetailView kDetailViewBits[] = { Settings::DV_LoadMonitoring, Settings::DV_InputMonitoring,
                                                     Settings::DV_Gpios,          Settings::DV_FallbackOverride,
                                                     Settings::DV_AutoStandby,    Settings::DV_NetworkBridge };
enum DetailButton { DB_Load, DB_Input, DB_Gpio, DB_Fallback, DB_AutoStandby, DB_Nv };

const char *const kHelpPages[] = { "/P7742_Project_SettingsDialog_General.htm", "/P7742_Project_SettingsDialog_Units.htm",
                                   "/P7742_Project_SettingsDialog_Start.htm",
                                   "/P7742_Project_SettingsDialog_Protection.htm" };

// A page: heading, 15 pixels, the grid, and what follows.
QVBoxLayout *projectPageLayout(QWidget *page, const QString &heading)
{
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(heading, page));
    layout->addSpacing(15);
    return layout;
}

QPushButton *setAsDefaultRow(QWidget *page, QVBoxLayout *layout, const QString &toolTip)
{
    auto *button = new QPushButton(CProjectSettingsDialog::tr("Set as default"), page);
    button->setToolTip(toolTip);
    auto *row = new QHBoxLayout;
    row->addWidget(button, 1);
    row->addStretch(3);
    layout->addLayout(row);
    return button;
}

} // namespace

CProjectSettingsDialog::CProjectSettingsDialog(QWidget *parent)
    : CDialog(parent)
{
    setupUi();
    loadRecords();
    connectControls();
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    addAction(help);
    connect(help, &QAction::triggered, this, &CProjectSettingsDialog::onHelpRequested);
}

CProjectSettingsDialog::~CProjectSettingsDialog() = default;

void CProjectSettingsDialog::setupUi()
{
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setBackgroundRole(QPalette::Mid);
    m_tabWidget->setAutoFillBackground(true);
    m_tabWidget->addTab(setupGeneralPage(), tr("General"));
    m_tabWidget->addTab(setupUnitsPage(), tr("Units"));
    m_tabWidget->addTab(setupStartPage(), tr("Start"));
    m_tabWidget->addTab(setupProtectionPage(), tr("Protection"));
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_tabWidget, 0, 0);
    setLayout(grid);

    DialogSupport::addButtons(
        this, { { tr("OK"), QDialogButtonBox::AcceptRole, tr("Close the dialog and \nsave all changes.") },
                { tr("Cancel"), QDialogButtonBox::RejectRole, tr("Close the dialog \nwithout saving any changes.") },
                { tr("Help"), QDialogButtonBox::HelpRole, tr("Open the corresponding Help topic.") } });
    setWindowTitle(tr("Project settings"));
}

QWidget *CProjectSettingsDialog::setupGeneralPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("GeneralProjectSettingsWidget"));
    QVBoxLayout *layout = projectPageLayout(page, tr("General project settings"));
    auto *grid = new QGridLayout;
    m_projectEdit = new QLineEdit(page);
    m_projectEdit->setObjectName(QStringLiteral("projectEdit"));
    m_projectEdit->setMaxLength(512);
    m_authorEdit = new QLineEdit(page);
    m_authorEdit->setObjectName(QStringLiteral("authorEdit"));
    m_dateEdit = new QDateEdit(page);
    m_dateEdit->setCalendarPopup(true);
    m_dateEdit->setDisplayFormat(quorvel::CoreLib::GetDefaultDateFormat());
    m_todayButton = new QPushButton(tr("Set current date"), page);
    m_commentEdit = new QTextEdit(page);
    m_commentEdit->setAcceptRichText(false);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateEdit);
    dateRow->addWidget(m_todayButton);
    grid->addWidget(new QLabel(tr("Project"), page), 0, 0);
    grid->addWidget(m_projectEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Author"), page), 1, 0);
    grid->addWidget(m_authorEdit, 1, 1);
    grid->addWidget(new QLabel(tr("Date"), page), 2, 0);
    grid->addLayout(dateRow, 2, 1);
    grid->addWidget(new QLabel(tr("Comments"), page), 3, 0);
    grid->addWidget(m_commentEdit, 3, 1);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget *CProjectSettingsDialog::setupUnitsPage()
{
    using quorvel::CoreLib::DataTypes::CDelay;
    using quorvel::CoreLib::DataTypes::CLength;
    using quorvel::CoreLib::DataTypes::CTemperature;
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("UnitsProjectSettingsWidget"));
    QVBoxLayout *layout = projectPageLayout(page, tr("Units used in the project"));
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    auto unitRow = [&](int row, const QString &label, std::initializer_list<QRadioButton **> buttons,
                       const QStringList &texts) {
        grid->addWidget(new QLabel(label, page), row, 0);
        auto *line = new QHBoxLayout;
        auto *group = new QButtonGroup(page);
        int i = 0;
        for (QRadioButton **button : buttons) {
            *button = new QRadioButton(texts.at(i++), page);
            group->addButton(*button);
            line->addWidget(*button);
        }
        line->addStretch();
        grid->addLayout(line, row, 1);
    };
    const auto &length = CLength::table();
    const auto &delay = CDelay::table();
    const auto &temperature = CTemperature::table();
    unitRow(0, tr("Measuring units"), { &m_metric, &m_imperial },
            { tr("Metric (%1)").arg(length.suffix(0)), tr("Imperial (%1)").arg(length.suffix(1)) });
    unitRow(1, tr("Delay units"), { &m_time, &m_distance },
            { tr("Time (%1)").arg(delay.suffix(0)), tr("Distance (%1/%2)").arg(delay.suffix(1), delay.suffix(2)) });
    unitRow(2, tr("Temperature units"), { &m_celsius, &m_fahrenheit, &m_kelvin },
            { tr("Celsius (%1)").arg(temperature.suffix(1)), tr("Fahrenheit (%1)").arg(temperature.suffix(2)),
              tr("Kelvin (%1)").arg(temperature.suffix(0)) });
    layout->addLayout(grid);
    layout->addStretch();
    m_unitsDefault = setAsDefaultRow(page, layout, tr("Apply these Units settings \nto all new projects."));
    return page;
}

QWidget *CProjectSettingsDialog::setupStartPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("StartModeProjectSettingsWidget"));
    QVBoxLayout *layout = projectPageLayout(page, tr("Start mode for the project"));
    const QStringList modes { tr("Configuration"), tr("Tuning"), tr("Show"), tr("Show + locked") };
    auto *modeRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        m_startModes[i] = new QRadioButton(modes.at(i), page);
        modeRow->addWidget(m_startModes[i]);
    }
    m_startModes[Settings::SM_ShowLocked]->hide();
    layout->addLayout(modeRow);
    layout->addSpacing(15);
    layout->addWidget(new QLabel(tr("Enable Details view"), page));
    layout->addSpacing(15);
    const QStringList views { tr("Load monitoring"), tr("Input monitoring"), tr("GPIO"),
                              tr("Fallback / Override"), tr("AutoStandby"), tr("NV") };
    auto *grid = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        m_detailViews[i] = new QPushButton(views.at(i), page);
        m_detailViews[i]->setCheckable(true);
        grid->addWidget(m_detailViews[i], i / 2, i % 2);
    }
    layout->addLayout(grid);
    layout->addStretch();
    m_startDefault = setAsDefaultRow(page, layout, tr("Apply these Start mode settings \nto all new projects."));
    return page;
}

QWidget *CProjectSettingsDialog::setupProtectionPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("ProtectionProjectSettingsWidget"));
    QVBoxLayout *layout = projectPageLayout(page, tr("Set password for project protection"));
    auto *grid = new QGridLayout;
    m_passwordEdit = new QLineEdit(page);
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_confirmEdit = new QLineEdit(page);
    m_confirmEdit->setObjectName(QStringLiteral("confirmEdit"));
    m_confirmEdit->setEchoMode(QLineEdit::Password);
    m_protectionButton = new QPushButton(tr("Activate password protection"), page);
    m_protectionButton->setCheckable(true);
    grid->addWidget(new QLabel(tr("Password"), page), 0, 0);
    grid->addWidget(m_passwordEdit, 0, 1);
    grid->addWidget(new QLabel(tr("Confirm"), page), 1, 0);
    grid->addWidget(m_confirmEdit, 1, 1);
    grid->addWidget(m_protectionButton, 2, 1);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

void CProjectSettingsDialog::loadRecords()
{
    Controller::AController *controller = CApplication::controller();
    m_projectInfoRecord.setValidMembers(Info::M_ProjectName | Info::M_ProjectDateTime | Info::M_AuthorName |
                                        Info::M_Comment | Info::M_PasswordActive);
    if (controller != nullptr)
        controller->getRecord(&m_projectInfoRecord);
    m_projectInfoRecord.clearValidMembers();
    m_projectSettingsRecord.setValidMembers(0x3f000000);
    if (controller != nullptr)
        controller->getRecord(&m_projectSettingsRecord);
    m_projectSettingsRecord.clearValidMembers();

    m_projectEdit->setText(m_projectInfoRecord.projectName());
    m_authorEdit->setText(m_projectInfoRecord.authorName());
    if (!m_projectInfoRecord.projectDateTimeUTC().isValid())
        m_projectInfoRecord.setProjectDateTimeUTC(QDateTime::currentDateTimeUtc()); // marked: OK writes it
    m_dateEdit->setDateTime(m_projectInfoRecord.projectDateTimeUTC().toLocalTime());
    m_commentEdit->setPlainText(m_projectInfoRecord.comment());

    const int weight = int(m_projectSettingsRecord.unitWeight());
    const int length = int(m_projectSettingsRecord.unitLength());
    m_metric->setChecked(weight == 0 && length == 0);
    m_imperial->setChecked(weight == 1 && length == 1);
    const int delay = int(m_projectSettingsRecord.unitDelay());
    m_time->setChecked(delay == 0);
    m_distance->setChecked(delay == 1 || delay == 2);
    switch (int(m_projectSettingsRecord.unitTemperature())) {
    case 0:
        m_kelvin->setChecked(true);
        break;
    case 1:
        m_celsius->setChecked(true);
        break;
    case 2:
        m_fahrenheit->setChecked(true);
        break;
    default:
        break;
    }
    const int mode = int(m_projectSettingsRecord.startMode());
    if (mode >= 0 && mode < int(m_startModes.size()))
        m_startModes[mode]->setChecked(true);
    const Settings::DetailViews views = m_projectSettingsRecord.detailView();
    for (int i = 0; i < 6; ++i)
        m_detailViews[i]->setChecked(views.testFlag(kDetailViewBits[i]));
    if (views.testFlag(Settings::DV_FallbackOverride))
        m_detailViews[DB_Input]->setChecked(true);

    const bool active = m_projectInfoRecord.passwordActive();
    m_passwordWasActive = active;
    m_passwordEdit->setText(active ? kPasswordPlaceholder : QString());
    m_confirmEdit->setText(active ? kConfirmPlaceholder : QString());
    m_protectionButton->setChecked(active);
}

void CProjectSettingsDialog::connectControls()
{
    connect(m_projectEdit, &QLineEdit::textChanged, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_authorEdit, &QLineEdit::textChanged, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_dateEdit, &QDateEdit::dateTimeChanged, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_todayButton, &QPushButton::clicked, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_commentEdit, &QTextEdit::textChanged, this, &CProjectSettingsDialog::onUserChangedData);
    for (QRadioButton *button : { m_metric, m_imperial, m_time, m_distance, m_celsius, m_fahrenheit, m_kelvin })
        connect(button, &QRadioButton::clicked, this, &CProjectSettingsDialog::onUserChangedData);
    for (QRadioButton *button : m_startModes)
        connect(button, &QRadioButton::clicked, this, &CProjectSettingsDialog::onUserChangedData);
    for (QPushButton *button : m_detailViews)
        connect(button, &QPushButton::clicked, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_protectionButton, &QPushButton::clicked, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_passwordEdit, &QLineEdit::textEdited, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_confirmEdit, &QLineEdit::textEdited, this, &CProjectSettingsDialog::onUserChangedData);
    connect(m_unitsDefault, &QPushButton::clicked, this, &CProjectSettingsDialog::onSetAsDefaultUnitsClicked);
    connect(m_startDefault, &QPushButton::clicked, this, &CProjectSettingsDialog::onSetAsDefaultStartModeClicked);
}

void CProjectSettingsDialog::setMetric(bool metric)
{
    m_projectSettingsRecord.setUnitWeight(UnitWeight(metric ? 0 : 1));
    m_projectSettingsRecord.setUnitLength(metric ? UnitLength::Meter : UnitLength::Feet);
    if (m_distance->isChecked())
        m_projectSettingsRecord.setUnitDelay(metric ? UnitDelay::Meter : UnitDelay::Feet);
}

void CProjectSettingsDialog::onUserChangedData()
{
    QObject *source = sender();
    Settings &settings = m_projectSettingsRecord;
    if (source == m_projectEdit) {
        m_projectInfoRecord.setProjectName(m_projectEdit->text());
    } else if (source == m_authorEdit) {
        m_projectInfoRecord.setAuthorName(m_authorEdit->text());
    } else if (source == m_dateEdit) {
        m_projectInfoRecord.setProjectDateTimeUTC(m_dateEdit->dateTime().toUTC());
    } else if (source == m_todayButton) {
        onBtnTodayClicked();
        m_projectInfoRecord.setProjectDateTimeUTC(QDateTime::currentDateTimeUtc());
    } else if (source == m_commentEdit) {
        m_projectInfoRecord.setComment(m_commentEdit->toPlainText());
    } else if (source == m_metric || source == m_imperial) {
        setMetric(source == m_metric);
    } else if (source == m_time) {
        settings.setUnitDelay(UnitDelay::Ms);
    } else if (source == m_distance) {
        if (m_metric->isChecked() || m_imperial->isChecked())
            settings.setUnitDelay(m_metric->isChecked() ? UnitDelay::Meter : UnitDelay::Feet);
        else
            m_metric->click();
    } else if (source == m_celsius || source == m_fahrenheit || source == m_kelvin) {
        settings.setUnitTemperature(source == m_celsius      ? UnitTemperature::Celsius
                                    : source == m_fahrenheit ? UnitTemperature::Fahrenheit
                                                             : UnitTemperature::Kelvin);
    } else if (source == m_protectionButton) {
        if (!m_protectionButton->isChecked()) {
            if (!confirmDiscardTypedPassword()) {
                m_protectionButton->setChecked(true);
                return;
            }
            m_passwordEdit->clear();
            m_confirmEdit->clear();
        }
        markProtection();
    } else if (source == m_passwordEdit || source == m_confirmEdit) {
        // Typing is no switch: the protection goes on only by its own button.
        markProtection();
    } else {
        for (int mode = 0; mode < int(m_startModes.size()); ++mode) {
            if (source == m_startModes[mode]) {
                settings.setStartMode(Settings::StartMode(mode));
                return;
            }
        }
        for (int i = 0; i < int(m_detailViews.size()); ++i) {
            if (source != m_detailViews[i])
                continue;
            Settings::DetailViews views = settings.detailView();
            const bool on = m_detailViews[i]->isChecked();
            views.setFlag(kDetailViewBits[i], on);
            if (i == DB_Input && !on) {
                views.setFlag(Settings::DV_FallbackOverride, false);
                m_detailViews[DB_Fallback]->setChecked(false);
            } else if (i == DB_Fallback && on) {
                views.setFlag(Settings::DV_InputMonitoring, true);
                m_detailViews[DB_Input]->setChecked(true);
            }
            settings.setDetailView(views);
            return;
        }
        qWarning("User changed data from unknown target type at %s %i.", "Gui/Dialogs/projectSettingsDialog", __LINE__);
    }
}

void CProjectSettingsDialog::onBtnTodayClicked()
{
    m_dateEdit->setDate(QDate::currentDate());
}

void CProjectSettingsDialog::onSetAsDefaultUnitsClicked()
{
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr || controller->userPreferences() == nullptr)
        return;
    DataModel::CUserPreferences preferences(*controller->userPreferences());
    preferences.setUnitWeight(m_projectSettingsRecord.unitWeight());
    preferences.setUnitLength(m_projectSettingsRecord.unitLength());
    preferences.setUnitDelay(m_projectSettingsRecord.unitDelay());
    preferences.setUnitTemperature(m_projectSettingsRecord.unitTemperature());
    controller->updateUserPreferences(&preferences);
}

void CProjectSettingsDialog::onSetAsDefaultStartModeClicked()
{
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr || controller->userPreferences() == nullptr)
        return;
    DataModel::CUserPreferences preferences(*controller->userPreferences());
    preferences.setStartMode(m_projectSettingsRecord.startMode());
    preferences.setDetailView(m_projectSettingsRecord.detailView());
    controller->updateUserPreferences(&preferences);
}

bool CProjectSettingsDialog::checkPassword()
{
    const QString password = m_passwordEdit->text();
    QString message;
    if (password.isEmpty())
        message = tr("Password protection is enabled but no password is set.\nPlease check your configuration.");
    else if (password != m_confirmEdit->text())
        message = tr("Password protection is enabled but the password and its confirmation differ.\nPlease check "
                     "your configuration.");
    else if (password.size() > kMaxPasswordLength)
        message = tr("Password protection is enabled but the entered password exceeds the maximum length of 16 "
                     "characters.\nPlease check your configuration.");
    if (message.isEmpty())
        return true;
    DialogSupport::showError(message);
    m_tabWidget->setCurrentIndex(kProtectionPage);
    return false;
}

bool CProjectSettingsDialog::passwordTyped() const
{
    const QString password = m_passwordEdit->text();
    const QString confirm = m_confirmEdit->text();
    const bool placeholders = password == kPasswordPlaceholder && confirm == kConfirmPlaceholder;
    return !placeholders && (!password.isEmpty() || !confirm.isEmpty());
}

bool CProjectSettingsDialog::confirmDiscardTypedPassword()
{
    if (!passwordTyped())
        return true;
    Controller::AGuiInterface *gui = DialogSupport::guiInterface();
    if (gui == nullptr)
        return false;
    auto buttons = CMessageBoxButtons::StandardButtons(CMessageBoxButtons::Yes | CMessageBoxButtons::No);
    emit gui->displayMessage(tr("Switch password protection off?\nThe password you entered is discarded."),
                             tr("Password protection"), buttons, Controller::AGuiInterface::MT_Question);
    return buttons == CMessageBoxButtons::StandardButtons(CMessageBoxButtons::Yes);
}

bool CProjectSettingsDialog::confirmProtectionOff()
{
    Controller::AGuiInterface *gui = DialogSupport::guiInterface();
    if (gui == nullptr)
        return false;
    auto buttons = CMessageBoxButtons::StandardButtons(CMessageBoxButtons::Yes | CMessageBoxButtons::No
                                                       | CMessageBoxButtons::Cancel);
    emit gui->displayMessage(tr("A password is entered, but the password protection is not activated.\n\nActivate "
                                "the password protection with this password?\nNo discards the password."),
                             tr("Password protection"), buttons, Controller::AGuiInterface::MT_Question);
    if (buttons == CMessageBoxButtons::StandardButtons(CMessageBoxButtons::Yes)) {
        m_protectionButton->setChecked(true);
        return true;
    }
    if (buttons == CMessageBoxButtons::StandardButtons(CMessageBoxButtons::No)) {
        m_passwordEdit->clear();
        m_confirmEdit->clear();
        return true;
    }
    m_tabWidget->setCurrentIndex(kProtectionPage);
    return false;
}

bool CProjectSettingsDialog::confirmCurrentPassword()
{
    Controller::AController *controller = CApplication::controller();
    PasswordDialog::CPasswordDialog dialog(this);
    dialog.setMessageText(tr("The project is protected by a password.\n\nPlease enter the current password to "
                             "change or remove the protection:"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (controller != nullptr && controller->checkProjectPassword(dialog.password()))
        return true;
    DialogSupport::showError(tr("The entered password is not the project's password.\nThe protection is left as "
                                "it is."));
    m_tabWidget->setCurrentIndex(kProtectionPage);
    return false;
}

bool CProjectSettingsDialog::saveProjectSettings()
{
    if (m_projectInfoRecord.checkValidMembers(Info::M_PasswordActive)) {
        // The mark stays until the input passes, so a second OK checks again.
        if (!m_protectionButton->isChecked() && passwordTyped() && !confirmProtectionOff())
            return false;
        const bool protect = m_protectionButton->isChecked();
        if (protect && !checkPassword())
            return false;
        // Unchanged placeholders keep the password as it is; anything else replaces or removes
        // an active password, which only its owner may.
        const bool unchanged = protect && m_passwordEdit->text() == kPasswordPlaceholder && m_passwordWasActive;
        if (m_passwordWasActive && !unchanged && !confirmCurrentPassword())
            return false;
        if (unchanged)
            m_projectInfoRecord.removeValidMembers(Info::M_PasswordClearText);
        else
            m_projectInfoRecord.setPasswordClearText(protect ? m_passwordEdit->text() : QString());
        m_projectInfoRecord.removeValidMembers(Info::M_PasswordActive);
    }
    if (Controller::AController *controller = CApplication::controller()) {
        controller->setRecord(m_projectInfoRecord.uniqueId(), &m_projectInfoRecord, nullptr, nullptr, true);
        controller->setRecord(m_projectSettingsRecord.uniqueId(), &m_projectSettingsRecord, nullptr, nullptr, true);
    }
    // The clear text is not kept beyond the write.
    m_projectInfoRecord.setPasswordClearText(QString());
    return true;
}

void CProjectSettingsDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (buttonRole(button) == QDialogButtonBox::AcceptRole
        && (m_projectInfoRecord.validMembers() != 0 || m_projectSettingsRecord.validMembers() != 0)
        && !saveProjectSettings())
        return;
    CDialog::onDialogButtonBoxClicked(button);
}

void CProjectSettingsDialog::onHelpRequested()
{
    const int page = m_tabWidget->currentIndex();
    if (page >= 0 && page < 4)
        emit helpRequested(QLatin1String(kHelpPages[page]));
}

} // namespace P7742::GUI::Dialogs::ProjectSettingsDialog
