// The "Recent projects" column: tiles from the controller's recent list.
#include "CRecentProjectsWidget.h"

#include "CHeaderColumnViewBody.h"
#include "CHeaderColumnViewHeader.h"
#include "CRecentProjectsButton.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/projectInfo.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace P7742::GUI::Views::HomeView {

CRecentProjectsWidget::CRecentProjectsWidget(QWidget *parent)
    : CHeaderColumnView(parent)
{
    setupUi();
    Controller::AController *controller = CApplication::controller();
    if (controller) {
        connect(controller, &Controller::AController::mruProjectAdded, this, &CRecentProjectsWidget::addRecentProject);
        connect(controller, &Controller::AController::mruProjectRemoved, this, &CRecentProjectsWidget::removeRecentProject);
    }
    if (CMainWindow *window = GetMainWindow())
        connect(this, &CRecentProjectsWidget::recentProjectClicked, window,
                static_cast<bool (CMainWindow::*)(const QString &)>(&CMainWindow::fileOpen));
    if (controller) {
        const QStringList paths = controller->mruProjects(); // newest first
        for (auto it = paths.crbegin(); it != paths.crend(); ++it)
            addRecentProject(*it);
    }
}

CRecentProjectsWidget::~CRecentProjectsWidget() = default;

void CRecentProjectsWidget::setupUi()
{
    m_contentLayout = createBodyContent(m_contentWidget);
    retranslateUi();
    updateButtonsState();
}

void CRecentProjectsWidget::retranslateUi()
{
    header()->title()->setText(tr("Recent projects"));
}

bool CRecentProjectsWidget::samePath(const QString &a, const QString &b, bool caseSensitive)
{
    return QString::compare(a, b, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

QString CRecentProjectsWidget::displayName(const QString &name) const
{
    auto shown = [this](const QString &text) {
        for (const CRecentProjectsButton *button : m_buttons)
            if (button->text() == text)
                return true;
        return false;
    };
    if (!shown(name))
        return name;
    for (int n = 1;; ++n) {
        const QString numbered = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!shown(numbered))
            return numbered;
    }
}

void CRecentProjectsWidget::addRecentProject(const QString &path)
{
    const bool caseSensitive = CApplication::useCaseSensitiveFileNames();
    for (const CRecentProjectsButton *button : qAsConst(m_buttons)) {
        if (samePath(button->path(), path, caseSensitive)) {
            removeRecentProject(path);
            break;
        }
    }
    DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_ProjectName
                                       | DataModel::CProjectInfoRecord::M_ProjectDateTime
                                       | DataModel::CProjectInfoRecord::M_AuthorDateTime);
    info.setPath(path);
    if (Controller::AController *controller = CApplication::controller())
        controller->MRUProjectInfoRecord(&info);
    auto *button = new CRecentProjectsButton(m_contentWidget);
    button->setProjectName(info.projectName());
    button->setPath(path);
    button->setProjectDateTime(info.projectDateTimeUTC().toLocalTime());
    button->setAuthorDateTime(info.authorDateTimeUTC().toLocalTime());
    m_contentLayout->insertWidget(0, button);
    connect(button, &QPushButton::clicked, this, &CRecentProjectsWidget::onRecentProjectButtonClicked);
    if (!info.projectName().isEmpty())
        button->setText(displayName(info.projectName()));
    m_buttons.prepend(button);
    updateButtonsState();
    fitTiles();
}

void CRecentProjectsWidget::removeRecentProject(const QString &path)
{
    const bool caseSensitive = CApplication::useCaseSensitiveFileNames();
    for (int i = m_buttons.count() - 1; i >= 0; --i) {
        CRecentProjectsButton *button = m_buttons.at(i);
        if (!samePath(button->path(), path, caseSensitive))
            continue;
        button->disconnect();
        m_contentLayout->removeWidget(button);
        m_buttons.removeAt(i);
        delete button;
    }
    fitTiles();
}

void CRecentProjectsWidget::fitTiles()
{
    int widest = 0;
    for (const CRecentProjectsButton *button : qAsConst(m_buttons))
        widest = qMax(widest, button->minimumWidth());
    CHeaderColumnViewBody *scroll = body();
    if (scroll == nullptr || m_contentLayout == nullptr)
        return;
    // The body's width besides its content's: the content's margins, the scroll bar (always
    // shown) and the frame.
    const QMargins margins = m_contentLayout->contentsMargins();
    const int around = margins.left() + margins.right() + scroll->verticalScrollBar()->sizeHint().width() +
        2 * scroll->frameWidth();
    scroll->setMinimumWidth(widest > 0 ? widest + around : 0);
}

void CRecentProjectsWidget::onRecentProjectButtonClicked(bool)
{
    if (auto *button = qobject_cast<CRecentProjectsButton *>(sender()))
        emit recentProjectClicked(button->path());
}

void CRecentProjectsWidget::updateButtonsState()
{
    const bool enabled = static_cast<unsigned>(appOpMode) < static_cast<unsigned>(AOM_Rehearse)
        && appOnlineMode == AOOM_Offline;
    for (CRecentProjectsButton *button : qAsConst(m_buttons))
        button->setEnabled(enabled);
}

void CRecentProjectsWidget::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    updateButtonsState();
}

void CRecentProjectsWidget::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode)
{
    updateButtonsState();
}

} // namespace P7742::GUI::Views::HomeView
