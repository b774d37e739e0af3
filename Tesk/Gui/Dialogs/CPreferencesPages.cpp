// The preferences dialog's Wink, Updates, Directories, Start, Graphics and Mode pages.
#include "Gui/Dialogs/CPreferencesDialog.h"

#include "Gui/Dialogs/DialogSupport.h"
#include "Gui/mainWindow/AppAction.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/AController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "MessageBoxButtons.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::PreferencesDialog {

namespace {

using UserPreferences = DataModel::CUserPreferences;
using EAccessLevel = UserPreferences::EAccessLevel;

constexpr int kWinkTimeMaximum = 63;
constexpr int kWebSearchDaysMinimum = 1;
constexpr int kWebSearchDaysMaximum = 365;
constexpr int kRemoteViewWidthMinimum = 160;
constexpr int kRemoteViewWidthMaximum = 1920000;
constexpr int kRemoteViewHeightMinimum = 90;
constexpr int kRemoteViewHeightMaximum = 1080000;

QVBoxLayout *pageLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 0);
    return layout;
}

QSpinBox *fixedSpinBox(QWidget *parent, int minimum, int maximum)
{
    auto *box = new QSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setFixedSize(144, 26);
    return box;
}

QRadioButton *pageRadio(QWidget *parent, QButtonGroup *group)
{
    auto *button = new QRadioButton(parent);
    group->addButton(button);
    return button;
}

} // namespace

// --- Wink ---

void CPreferencesDialog::setupWinkWidget()
{
    m_winkPage = makePage("PrefWinkWidget", true);
    QVBoxLayout *layout = pageLayout(m_winkPage);
    m_winkHeading = new QLabel(m_winkPage);
    m_winkHeading->setWordWrap(true);
    layout->addWidget(m_winkHeading);
    layout->addSpacing(20);
    auto *timeRow = new QHBoxLayout;
    m_winkTimeLabel = new QLabel(m_winkPage);
    m_winkTimeLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_sbWinkTime = fixedSpinBox(m_winkPage, 0, kWinkTimeMaximum);
    m_sbWinkTime->setAlignment(Qt::AlignRight);
    timeRow->addWidget(m_winkTimeLabel);
    timeRow->addWidget(m_sbWinkTime);
    timeRow->addStretch();
    layout->addLayout(timeRow);
    auto *buzzerRow = new QHBoxLayout;
    m_buzzerLabel = new QLabel(m_winkPage);
    m_btnBuzzer = new QPushButton(m_winkPage);
    m_btnBuzzer->setCheckable(true);
    m_btnBuzzer->setFixedSize(144, 26);
    buzzerRow->addWidget(m_buzzerLabel);
    buzzerRow->addWidget(m_btnBuzzer);
    buzzerRow->addStretch();
    layout->addLayout(buzzerRow);
    layout->addStretch();
    retranslateWinkWidget();

    m_sbWinkTime->setValue(m_editedPreferences.winkTime());
    m_btnBuzzer->setChecked(m_editedPreferences.winkAmplifierBuzz());
    connect(m_sbWinkTime, QOverload<int>::of(&QSpinBox::valueChanged), this,
            QOverload<int>::of(&CPreferencesDialog::onWinkWdgtSettingsChanged));
    connect(m_btnBuzzer, &QPushButton::clicked, this, [this] { onWinkWdgtSettingsChanged(); });
}

void CPreferencesDialog::retranslateWinkWidget()
{
    m_winkHeading->setText(tr("Configure the Wink command and the buzzer option for the selected amplifiers:"));
    m_winkTimeLabel->setText(tr("Wink time in seconds:"));
    m_sbWinkTime->setToolTip(tr("Set the duration of the \nWink time in seconds."));
    m_buzzerLabel->setText(tr("Amplifier buzzer ON/OFF:"));
    m_btnBuzzer->setText(tr("Buzzer"));
    m_btnBuzzer->setToolTip(tr("Enable the buzzer of the \nselected amplifiers during Wink."));
}

void CPreferencesDialog::onWinkWdgtSettingsChanged()
{
    m_editedPreferences.setWinkAmplifierBuzz(m_btnBuzzer->isChecked());
    m_editedPreferences.setWinkTime(m_sbWinkTime->value());
}

void CPreferencesDialog::onWinkWdgtSettingsChanged(int seconds)
{
    m_editedPreferences.setWinkTime(seconds);
}

// --- Updates ---

void CPreferencesDialog::setupWebSearchWidget()
{
    m_webSearchPage = makePage("PrefWebSearchWidget", true);
    QVBoxLayout *layout = pageLayout(m_webSearchPage);
    m_webSearchHeading = new QLabel(m_webSearchPage);
    m_webSearchHeading->setWordWrap(true);
    m_webSearchHeading->setFixedWidth(400);
    layout->addWidget(m_webSearchHeading);
    layout->addSpacing(20);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    auto *column = new QVBoxLayout;
    auto *group = new QButtonGroup(m_webSearchPage);
    m_rbEvery = pageRadio(m_webSearchPage, group);
    m_rbAtStart = pageRadio(m_webSearchPage, group);
    m_rbNever = pageRadio(m_webSearchPage, group);
    for (QRadioButton *button : { m_rbEvery, m_rbAtStart, m_rbNever }) {
        button->setFixedSize(200, 26);
        column->addWidget(button);
    }
    row->addLayout(column);
    m_sbDays = fixedSpinBox(m_webSearchPage, kWebSearchDaysMinimum, kWebSearchDaysMaximum);
    m_sbDays->setSuffix(tr(" days"));
    row->addWidget(m_sbDays, 0, Qt::AlignTop);
    row->addStretch();
    layout->addLayout(row);
    layout->addStretch();
    m_sbDays->setValue(m_editedPreferences.daysBetweenWebSearch());
    retranslateWebSearchWidget();

    switch (m_editedPreferences.webUpdateMode()) {
    case Controller::WebUpdate::WebUpdateEveryStart:
        m_rbAtStart->setChecked(true);
        break;
    case Controller::WebUpdate::WebUpdateEveryNDays:
        m_rbEvery->setChecked(true);
        break;
    default:
        m_rbNever->setChecked(true);
        break;
    }
    m_sbDays->setEnabled(m_rbEvery->isChecked());
    for (QRadioButton *button : { m_rbNever, m_rbAtStart, m_rbEvery })
        connect(button, &QRadioButton::clicked, this, [this] { onWebSearchWdgtSettingsChanged(); });
    connect(m_sbDays, QOverload<int>::of(&QSpinBox::valueChanged), this,
            QOverload<int>::of(&CPreferencesDialog::onWebSearchWdgtSettingsChanged));
}

void CPreferencesDialog::retranslateWebSearchWidget()
{
    m_webSearchHeading->setText(tr("Check for firmware and program updates:"));
    m_rbEvery->setText(tr("Every"));
    m_rbEvery->setToolTip(tr("Check for updates every %1 days.").arg(m_sbDays->value()));
    m_rbAtStart->setText(tr("At program start"));
    m_rbAtStart->setToolTip(tr("Always check for updates automatically \nat startup."));
    m_rbNever->setText(tr("Never"));
    m_rbNever->setToolTip(tr("Do not check for updates at any time."));
    m_sbDays->setToolTip(tr("Set the days between two \nchecks for updates."));
}

void CPreferencesDialog::onWebSearchWdgtSettingsChanged()
{
    m_editedPreferences.setDaysBetweenWebSearch(m_sbDays->value());
    if (m_rbNever->isChecked()) {
        m_sbDays->setEnabled(false);
        m_editedPreferences.setWebUpdateMode(Controller::WebUpdate::WebUpdateNever);
    } else if (m_rbAtStart->isChecked()) {
        m_sbDays->setEnabled(false);
        m_editedPreferences.setWebUpdateMode(Controller::WebUpdate::WebUpdateEveryStart);
    } else if (m_rbEvery->isChecked()) {
        m_sbDays->setEnabled(true);
        m_editedPreferences.setWebUpdateMode(Controller::WebUpdate::WebUpdateEveryNDays);
    }
}

void CPreferencesDialog::onWebSearchWdgtSettingsChanged(int days)
{
    if (!m_rbEvery->isChecked())
        return;
    m_editedPreferences.setDaysBetweenWebSearch(days);
    m_rbEvery->setToolTip(tr("Automatically check for updates every %1 days.").arg(days));
}

// --- Directories ---

void CPreferencesDialog::setupDirectoriesWidget()
{
    m_directoriesPage = makePage("PrefDirectoriesWidget", true);
    QVBoxLayout *layout = pageLayout(m_directoriesPage);
    m_directoriesHeading = new QLabel(m_directoriesPage);
    layout->addWidget(m_directoriesHeading);
    layout->addSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    m_lnedtFirmwarePath = new QLineEdit(m_directoriesPage);
    m_lnedtFirmwarePath->setReadOnly(true);
    m_lnedtFirmwarePath->setMinimumSize(432, 26);
    m_btnOpenDirectory = new QPushButton(m_directoriesPage);
    m_btnCopyDirectory = new QPushButton(m_directoriesPage);
    row->addWidget(m_lnedtFirmwarePath);
    for (QPushButton *button : { m_btnOpenDirectory, m_btnCopyDirectory }) {
        button->setMinimumSize(144, 26);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    layout->setAlignment(Qt::AlignTop);
    retranslateDirectoriesWidget();
    m_lnedtFirmwarePath->setToolTip(m_editedPreferences.localFirmwarePath());
    connect(m_btnOpenDirectory, &QPushButton::clicked, this, &CPreferencesDialog::onDirectoriesWdgOpenDirLocalFirmwareClicked);
    connect(m_btnCopyDirectory, &QPushButton::clicked, this, &CPreferencesDialog::onDirectoriesWdgCopyDirLocalFirmwareClicked);
}

void CPreferencesDialog::retranslateDirectoriesWidget()
{
    m_directoriesHeading->setText(tr("The path to your local firmware directory:"));
    m_btnOpenDirectory->setText(tr("Open"));
    m_btnOpenDirectory->setToolTip(tr("Open folder in the file manager"));
    m_btnCopyDirectory->setText(tr("Copy"));
    m_btnCopyDirectory->setToolTip(tr("Copy path to clipboard."));
}

void CPreferencesDialog::onDirectoriesWdgOpenDirLocalFirmwareClicked()
{
    const QString path = m_editedPreferences.localFirmwarePath();
    const QDir folder(path);
    if (!folder.exists()) {
        CMessageBoxButtons::StandardButtons answer = CMessageBoxButtons::Yes | CMessageBoxButtons::No
            | CMessageBoxButtons::Cancel;
        if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
            emit gui->displayMessage(tr("The firmware directory does not yet exist.\nDo you want to create it now?"),
                                     tr("Firmware directory"), answer, Controller::AGuiInterface::MT_Question);
        if (answer != CMessageBoxButtons::Yes)
            return;
        if (!QDir().mkpath(folder.absolutePath())) {
            DialogSupport::showMessage(tr("Cannot create firmware directory '%1.'").arg(folder.absolutePath()),
                                       tr("Error"), Controller::AGuiInterface::MT_Critical);
            return;
        }
    }
    // A file URL of the absolute path, so that "#", "?" and "%" in folder names stay part of
    // the path; an empty setting still names the root URL.
    const QUrl url = path.isEmpty() ? QUrl(QStringLiteral("file:///")) : QUrl::fromLocalFile(folder.absolutePath());
    QDesktopServices::openUrl(url);
}

void CPreferencesDialog::onDirectoriesWdgCopyDirLocalFirmwareClicked()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard == nullptr)
        return;
    clipboard->clear();
    // The whole path: the field may show it elided.
    auto *data = new QMimeData;
    data->setText(m_editedPreferences.localFirmwarePath());
    clipboard->setMimeData(data);
}

// --- Start ---

void CPreferencesDialog::setupStartWidget()
{
    m_startPage = makePage("PrefStartModeWidget", true);
    QVBoxLayout *layout = pageLayout(m_startPage);
    m_startViewLabel = new QLabel(m_startPage);
    layout->addWidget(m_startViewLabel);
    auto *row = new QHBoxLayout;
    auto *group = new QButtonGroup(m_startPage);
    m_rbHomeView = pageRadio(m_startPage, group);
    m_rbServiceView = pageRadio(m_startPage, group);
    for (QRadioButton *button : { m_rbHomeView, m_rbServiceView }) {
        button->setMinimumSize(144, 26);
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    layout->addSpacing(30);
    m_startSizeLabel = new QLabel(m_startPage);
    layout->addWidget(m_startSizeLabel);
    m_btnMaximized = new QPushButton(m_startPage);
    m_btnMaximized->setCheckable(true);
    layout->addWidget(m_btnMaximized);
    layout->addStretch();
    retranslateStartWidget();

    const quint64 view = quint64(m_editedPreferences.startView());
    if (view == DataModel::VT_HomeView)
        m_rbHomeView->setChecked(true);
    else if (view == DataModel::VT_ServiceView)
        m_rbServiceView->setChecked(true);
    m_btnMaximized->setChecked(m_editedPreferences.startMaximized());
    m_btnMaximized->setEnabled(false);
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_rbHomeView),
                                     static_cast<QAbstractButton *>(m_rbServiceView),
                                     static_cast<QAbstractButton *>(m_btnMaximized) })
        connect(button, &QAbstractButton::clicked, this, &CPreferencesDialog::onStartWdgtSettingsChanged);
}

void CPreferencesDialog::retranslateStartWidget()
{
    const QString app = QCoreApplication::applicationName();
    m_startViewLabel->setText(tr("Start an empty project using the following view:"));
    m_rbHomeView->setText(tr("Home view"));
    m_rbHomeView->setToolTip(tr("Start %1 showing the Home view.").arg(app));
    m_rbServiceView->setText(tr("Service view"));
    m_rbServiceView->setToolTip(tr("Start %1 showing the Service view.").arg(app));
    m_startSizeLabel->setText(tr("Start %1 with the following window size:").arg(app));
    m_btnMaximized->setText(tr("Maximized"));
    m_btnMaximized->setToolTip(tr("Start %1 with maximized window.").arg(app));
}

void CPreferencesDialog::onStartWdgtSettingsChanged()
{
    m_editedPreferences.setStartMaximized(m_btnMaximized->isChecked());
    m_editedPreferences.setStartView(m_rbServiceView->isChecked() ? quint64(DataModel::VT_ServiceView)
                                                                  : quint64(DataModel::VT_HomeView));
}

// --- Graphics ---

void CPreferencesDialog::setupGraphicsWidget()
{
    m_graphicsPage = makePage("PrefGraphicsWidget", true);
    QVBoxLayout *layout = pageLayout(m_graphicsPage);
    m_graphicsHeading = new QLabel(m_graphicsPage);
    layout->addWidget(m_graphicsHeading);
    auto *schemeRow = new QHBoxLayout;
    m_schemeLabel = new QLabel(m_graphicsPage);
    auto *group = new QButtonGroup(m_graphicsPage);
    m_rbDay = pageRadio(m_graphicsPage, group);
    m_rbNight = pageRadio(m_graphicsPage, group);
    schemeRow->addWidget(m_schemeLabel);
    schemeRow->addSpacing(5);
    for (QRadioButton *button : { m_rbDay, m_rbNight }) {
        button->setFixedSize(144, 26);
        schemeRow->addWidget(button);
    }
    // Keeps the label at its text's width, so that the rows below line up with it.
    schemeRow->addStretch();
    layout->addLayout(schemeRow);
    layout->addSpacing(30);
    m_resolutionText = new QLabel(m_graphicsPage);
    layout->addWidget(m_resolutionText);
    m_horizontalLabel = new QLabel(m_graphicsPage);
    m_sbHorizontal = fixedSpinBox(m_graphicsPage, kRemoteViewWidthMinimum, kRemoteViewWidthMaximum);
    m_verticalLabel = new QLabel(m_graphicsPage);
    m_sbVertical = fixedSpinBox(m_graphicsPage, kRemoteViewHeightMinimum, kRemoteViewHeightMaximum);
    m_resetLabel = new QLabel(m_graphicsPage);
    m_btnReset = new QPushButton(m_graphicsPage);
    m_btnReset->setFixedSize(144, 26);
    const std::pair<QLabel *, QWidget *> rows[] = { { m_horizontalLabel, m_sbHorizontal },
                                                     { m_verticalLabel, m_sbVertical },
                                                     { m_resetLabel, m_btnReset } };
    for (const auto &entry : rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(2);
        entry.first->setFixedSize(72, 26);
        row->addWidget(entry.first);
        row->addSpacing(5);
        row->addWidget(entry.second);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
    retranslateGraphicsWidget();

    if (m_editedPreferences.graphicsColorPalette() == CP_Day)
        m_rbDay->setChecked(true);
    else
        m_rbNight->setChecked(true);
    m_sbHorizontal->setValue(m_editedPreferences.graphicsScreenSizeHor());
    m_sbVertical->setValue(m_editedPreferences.graphicsScreenSizeVer());
    for (QSpinBox *box : { m_sbHorizontal, m_sbVertical })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
                QOverload<int>::of(&CPreferencesDialog::onGraphicsWdgtSettingsChanged));
    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_rbDay), static_cast<QAbstractButton *>(m_rbNight),
                                     static_cast<QAbstractButton *>(m_btnReset) })
        connect(button, &QAbstractButton::clicked, this, [this] { onGraphicsWdgtSettingsChanged(); });
}

void CPreferencesDialog::retranslateGraphicsWidget()
{
    QString shortcut;
    if (CMainWindow *window = GetMainWindow()) {
        if (const QAction *colors = window->action(AA_Colors))
            shortcut = colors->shortcut().toString(QKeySequence::NativeText);
    }
    m_graphicsHeading->setText(tr("Switch between day and night color schemes (%1):").arg(shortcut));
    m_schemeLabel->setText(tr("Color scheme:"));
    m_rbDay->setText(tr("Day"));
    m_rbDay->setToolTip(tr("Activate the day color scheme."));
    m_rbNight->setText(tr("Night"));
    m_rbNight->setToolTip(tr("Activate the night color scheme."));
    m_resolutionText->setText(tr("Define the default resolution of the first remote view added to a new project:\n"
                                 "(All following views will use the resolution of the previously created one.)"));
    m_horizontalLabel->setText(tr("Horizontal:"));
    m_sbHorizontal->setToolTip(tr("Set the default horizontal resolution for a Remote view."));
    m_verticalLabel->setText(tr("Vertical:"));
    m_sbVertical->setToolTip(tr("Set the default vertical resolution for a Remote view."));
    m_btnReset->setText(tr("Reset"));
}

void CPreferencesDialog::onGraphicsWdgtSettingsChanged()
{
    const QObject *origin = sender();
    if (origin == m_btnReset) {
        m_editedPreferences.resetGraphicsScreenSize();
        m_sbHorizontal->setValue(m_editedPreferences.graphicsScreenSizeHor());
        m_sbVertical->setValue(m_editedPreferences.graphicsScreenSizeVer());
        return;
    }
    m_editedPreferences.setGraphicsColorPalette(m_rbDay->isChecked() ? CP_Day : CP_Night);
}

void CPreferencesDialog::onGraphicsWdgtSettingsChanged(int pixels)
{
    if (sender() == m_sbHorizontal)
        m_editedPreferences.setGraphicsScreenSizeHor(pixels);
    else if (sender() == m_sbVertical)
        m_editedPreferences.setGraphicsScreenSizeVer(pixels);
}

// --- Mode ---

void CPreferencesDialog::setupAccessModeWidget()
{
    m_accessModePage = makePage("PrefAccessModeWidget", false);
    QVBoxLayout *layout = pageLayout(m_accessModePage);
    m_accessModeHeading = new QLabel(m_accessModePage);
    layout->addWidget(m_accessModeHeading);
    layout->addSpacing(10);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(m_accessModePage);
    m_rbStandard = pageRadio(m_accessModePage, group);
    m_rbService = pageRadio(m_accessModePage, group);
    m_rbDeveloper = pageRadio(m_accessModePage, group);
    for (QRadioButton *button : { m_rbStandard, m_rbService, m_rbDeveloper })
        row->addWidget(button);
    layout->addLayout(row);
    layout->setAlignment(Qt::AlignTop);
    retranslateAccessModeWidget();
    updateAccessModeSelection();
    for (QRadioButton *button : { m_rbStandard, m_rbService, m_rbDeveloper })
        connect(button, &QRadioButton::clicked, this, &CPreferencesDialog::onAccessModeWdgtSettingsChanged);
}

void CPreferencesDialog::retranslateAccessModeWidget()
{
    m_accessModeHeading->setText(tr("Access mode"));
    m_rbStandard->setText(tr("Standard"));
    m_rbStandard->setToolTip(tr("Set access level for standard user."));
    m_rbService->setText(tr("Service"));
    m_rbService->setToolTip(tr("Set access level for service."));
    m_rbDeveloper->setText(tr("Developer"));
    m_rbDeveloper->setToolTip(tr("Set access level for developer."));
}

void CPreferencesDialog::updateAccessModeSelection()
{
    Controller::AController *controller = CApplication::controller();
    const EAccessLevel level = controller ? controller->accessLevelSelected() : EAccessLevel::Standard;
    switch (level) {
    case EAccessLevel::Standard:
        m_rbStandard->setChecked(true);
        break;
    case EAccessLevel::Service:
        m_rbService->setChecked(true);
        break;
    case EAccessLevel::Developer:
        m_rbDeveloper->setChecked(true);
        break;
    default:
        qWarning("updateAccessModeSelection(): unknown access level %d", int(level));
        m_rbStandard->setChecked(true);
        break;
    }
}

void CPreferencesDialog::onAccessModeWdgtSettingsChanged()
{
    EAccessLevel level = EAccessLevel::Standard;
    if (m_rbService->isChecked())
        level = EAccessLevel::Service;
    else if (m_rbDeveloper->isChecked())
        level = EAccessLevel::Developer;
    m_editedPreferences.setAccessLevelSelected(level);
}

} // namespace P7742::GUI::Dialogs::PreferencesDialog
