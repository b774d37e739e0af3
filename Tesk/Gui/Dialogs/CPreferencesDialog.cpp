// The preferences dialog's frame: pages in order, the buttons, applying on OK, the help pages
// and the widths aligned when a page is first shown.
#include "Gui/Dialogs/CPreferencesDialog.h"

#include "Gui/CTableView.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace P7742::GUI::Dialogs::PreferencesDialog {

namespace {

// The help page of each tab, in tab order.
const char *const kPreferencesHelpPages[CPreferencesDialog::T_Count] = {
    "/P7742_Preferences_CAN.htm",        "/P7742_Preferences_Wink.htm",
    "/P7742_Preferences_WebSearch.htm",  "/P7742_Preferences_Directories.htm",
    "/P7742_Preferences_Start.htm",      "/P7742_Preferences_Graphics.htm",
    "/P7742_ToolBar_Preferences.htm",
};

constexpr int kPreferencesRowHeight = 26;
// With a title bar and a desktop panel the dialog fits a 768-pixel screen at 125 % (614 units):
// the dialog at least this high, its pages (the tab bar included) at most that high, whatever
// room their spacing asks for.
constexpr int kPreferencesHeight = 500;
constexpr int kPagesHeight = 450;

} // namespace

CPreferencesDialog::CPreferencesDialog(QWidget *parent)
    : CDialog(780, kPreferencesHeight, true, parent)
{
    if (Controller::AController *controller = CApplication::controller()) {
        if (const DataModel::CUserPreferences *preferences = controller->userPreferences())
            m_editedPreferences = *preferences;
    }
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setBackgroundRole(QPalette::Mid);
    m_tabWidget->setAutoFillBackground(true);

    setupCanWidget();
    setupWinkWidget();
    setupWebSearchWidget();
    setupDirectoriesWidget();
    setupAccessModeWidget();
    setupStartWidget();
    setupGraphicsWidget();

    m_tabWidget->insertTab(T_Can, m_canPage, tr("CAN"));
    m_tabWidget->insertTab(T_Wink, m_winkPage, tr("Wink"));
    m_tabWidget->insertTab(T_Updates, m_webSearchPage, tr("Updates"));
    m_tabWidget->insertTab(T_Directories, m_directoriesPage, tr("Directories"));
    m_tabWidget->insertTab(T_Start, m_startPage, tr("Start"));
    m_tabWidget->insertTab(T_Graphics, m_graphicsPage, tr("Graphics"));
    m_tabWidget->setUpdatesEnabled(false);
    m_tabWidget->addTab(m_accessModePage, tr("Mode"));
    m_tabWidget->setUpdatesEnabled(true);
    m_tabWidget->setMaximumHeight(kPagesHeight);
    addWidget(m_tabWidget, 0);

    m_okButton = new QPushButton(this);
    m_cancelButton = new QPushButton(this);
    m_helpButton = new QPushButton(this);
    addButton(m_okButton, QDialogButtonBox::AcceptRole);
    addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    addButton(m_helpButton, QDialogButtonBox::HelpRole);
    setWindowTitle(tr("Preferences"));
    m_okButton->setText(tr("OK"));
    m_cancelButton->setText(tr("Cancel"));
    m_helpButton->setText(tr("Help"));
    m_okButton->setToolTip(tr("Close the dialog and \nsave all changes."));
    m_cancelButton->setToolTip(tr("Close the dialog \nwithout saving any changes."));
    m_helpButton->setToolTip(tr("Open the corresponding Help topic."));

    auto *help = new QAction(this);
    help->setShortcut(QKeySequence::HelpContents);
    addAction(help);
    connect(help, &QAction::triggered, this, &CPreferencesDialog::onHelpRequested);
}

CPreferencesDialog::~CPreferencesDialog()
{
    if (m_canPage != nullptr)
        m_canPage->removeEventFilter(this);
}

QWidget *CPreferencesDialog::makePage(const char *objectName, bool watched)
{
    auto *page = new QWidget(m_tabWidget);
    page->setObjectName(QString::fromLatin1(objectName));
    if (watched)
        page->installEventFilter(this);
    return page;
}

QString CPreferencesDialog::helpPage(int tab)
{
    if (tab < 0 || tab >= T_Count)
        return QString();
    return QString::fromLatin1(kPreferencesHelpPages[tab]);
}

void CPreferencesDialog::setActiveTab(int tab)
{
    if (tab >= 0 && tab < T_Count)
        m_tabWidget->setCurrentIndex(tab);
}

void CPreferencesDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (buttonRole(button) == QDialogButtonBox::AcceptRole) {
        if (Controller::AController *controller = CApplication::controller())
            controller->updateUserPreferences(&m_editedPreferences);
    }
    CDialog::onDialogButtonBoxClicked(button);
}

void CPreferencesDialog::onHelpRequested()
{
    const QString page = helpPage(m_tabWidget->currentIndex());
    if (!page.isEmpty())
        emit helpRequested(page);
}

bool CPreferencesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A click into the IP field while it holds what the dialog put there (the default of a
    // new row, a row's address) selects all of it: the masked field overwrites in place, so
    // typing at the clicked position would mix the new address into the old one.
    if (watched == m_lnedtIpAddress) {
        if (event->type() == QEvent::MouseButtonRelease && !m_lnedtIpAddress->isModified())
            m_lnedtIpAddress->selectAll();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Show) {
        auto *page = qobject_cast<QWidget *>(watched);
        if (page != nullptr && page->parentWidget() != nullptr && !adjustShownPage(page))
            page->removeEventFilter(this);
    }
    return QDialog::eventFilter(watched, event);
}

bool CPreferencesDialog::adjustShownPage(QWidget *page)
{
    if (page == m_canPage) {
        const int width = m_rbHigh->width();
        for (QRadioButton *button : { m_rbPrimary, m_rbSecondary }) {
            button->setMinimumWidth(width);
            button->setMaximumWidth(width);
        }
        return false;
    }
    if (page == m_winkPage) {
        m_sbWinkTime->move(m_btnBuzzer->x(), m_sbWinkTime->y());
        return true;
    }
    if (page == m_webSearchPage) {
        const QSize size(m_rbEvery->width(), kPreferencesRowHeight);
        for (QRadioButton *button : { m_rbAtStart, m_rbNever }) {
            button->setMinimumSize(size);
            button->setMaximumSize(size);
        }
        return false;
    }
    if (page == m_directoriesPage) {
        const QSignalBlocker blocker(m_lnedtFirmwarePath);
        const QFontMetrics metrics(m_lnedtFirmwarePath->font());
        m_lnedtFirmwarePath->setText(metrics.elidedText(m_editedPreferences.localFirmwarePath(), Qt::ElideMiddle,
                                                        m_lnedtFirmwarePath->width() - 4));
        for (QPushButton *button : { m_btnOpenDirectory, m_btnCopyDirectory })
            button->setMinimumSize(72, kPreferencesRowHeight);
        return false;
    }
    if (page == m_startPage) {
        const int width = m_rbHomeView->frameGeometry().width();
        m_btnMaximized->setMinimumWidth(width);
        m_btnMaximized->setMaximumWidth(width);
        return false;
    }
    if (page == m_graphicsPage) {
        const QSize size(m_schemeLabel->width(), kPreferencesRowHeight);
        for (QLabel *label : { m_horizontalLabel, m_verticalLabel, m_resetLabel })
            label->setMinimumSize(size);
        return false;
    }
    return true;
}

} // namespace P7742::GUI::Dialogs::PreferencesDialog
