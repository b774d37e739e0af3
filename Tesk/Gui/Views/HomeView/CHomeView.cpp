// The home view: its columns, the tiles following the view records, and the buttons.
#include "CHomeView.h"

#include "CHeaderColumnView.h"
#include "CHeaderColumnViewBody.h"
#include "CHeaderColumnViewHeader.h"
#include "CProjectManagementWidget.h"
#include "CRecentProjectsWidget.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CViewManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/userPreferences.h"
#include "DataModel/view.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CMiniViewManager.h"
#include "MessageBoxButtons.h"

#include "CPushButton.h"
#include "CQuorvelStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace P7742::GUI::Views::HomeView {

using DataModel::CRemoteViewPropertiesRecord;
using DataModel::CViewPropertiesRecord;

namespace HomeViewParts {

constexpr unsigned kFirstUserViewType = 1000;

CGuiInterface *gui()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr;
}

// A column header's button, at most maximumWidth wide unless its text needs more (kept whole
// once its icon is set, in updateStyleSettings).
quorvel::Gui::CPushButton *columnButton(const QString &text, const QString &toolTip, int maximumWidth)
{
    auto *button = new quorvel::Gui::CPushButton;
    button->setText(text);
    button->setToolTip(toolTip);
    button->setCheckable(false);
    button->setMaximumWidth(maximumWidth);
    return button;
}

bool isUserViewType(unsigned type)
{
    return type >= kFirstUserViewType;
}

} // namespace HomeViewParts

CHomeView::CHomeView(QWidget *parent)
    : ASystemViewBase(DataModel::VT_HomeView, parent)
    , m_mainLayout(new QHBoxLayout)
    , m_leftLayout(new QVBoxLayout)
{
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_projectManagementWidget = new CProjectManagementWidget(this);
    m_recentProjectsWidget = new CRecentProjectsWidget(this);
    // The Project column keeps its buttons whole (its minimum), the recent projects take what
    // is left over; above that the two share the height two to three.
    m_leftLayout->addWidget(m_projectManagementWidget, 2);
    m_leftLayout->addWidget(m_recentProjectsWidget, 3);
    m_mainLayout->addLayout(m_leftLayout, 1);
    buildSystemColumn();
    buildRemoteColumn();
    setViewHeader(nullptr);
    viewContent()->setLayout(m_mainLayout);

    for (CMiniViewManager *grid : { m_systemMiniViews, m_remoteMiniViews }) {
        connect(grid, &CMiniViewManager::miniViewClicked, this, &CHomeView::onMiniViewClicked);
        connect(grid, &CMiniViewManager::miniViewInUseClicked, this, &CHomeView::onMiniViewInUseClicked);
    }
    connect(m_remoteMiniViews, &CMiniViewManager::miniViewDeleteClicked, this, &CHomeView::onMiniViewDeleteClicked);
}

CHomeView::~CHomeView() = default;

void CHomeView::buildSystemColumn()
{
    m_systemViewsColumn = new CHeaderColumnView(tr("System views"), this);
    m_systemMiniViews = new CMiniViewManager(HomeViewParts::gui());
    m_systemViewsColumn->body()->setWidget(m_systemMiniViews);
    m_closeAllSystemViewsButton =
        HomeViewParts::columnButton(tr("Close all"), tr("Close all open System views."), 100);
    m_systemViewsColumn->header()->addButton(m_closeAllSystemViewsButton, 1);
    updateStyleSettings();
    m_mainLayout->addWidget(m_systemViewsColumn, 2);
    connect(m_closeAllSystemViewsButton, &QPushButton::clicked, this, &CHomeView::onActionButtonClicked);
    connect(m_systemMiniViews, &CMiniViewManager::miniViewOrderChanged, this, &CHomeView::onMiniViewOrderChanged);
}

void CHomeView::buildRemoteColumn()
{
    m_remoteViewsColumn = new CHeaderColumnView(tr("Remote views"), this);
    m_remoteMiniViews = new CMiniViewManager(HomeViewParts::gui());
    m_remoteMiniViews->setDragDropAllowed(true);
    m_remoteViewsColumn->body()->setWidget(m_remoteMiniViews);
    m_newRemoteViewButton =
        HomeViewParts::columnButton(tr("Remote view"), tr("Add a new Remote view to the project."), 120);
    m_closeAllRemoteViewsButton =
        HomeViewParts::columnButton(tr("Close all"), tr("Close all open Remote views."), 100);
    m_remoteViewsColumn->header()->addButton(m_newRemoteViewButton, 1);
    m_remoteViewsColumn->header()->addButton(m_closeAllRemoteViewsButton, 1);
    updateStyleSettings();
    m_mainLayout->addWidget(m_remoteViewsColumn, 3);
    for (QPushButton *button : { static_cast<QPushButton *>(m_newRemoteViewButton),
                                 static_cast<QPushButton *>(m_closeAllRemoteViewsButton) })
        connect(button, &QPushButton::clicked, this, &CHomeView::onActionButtonClicked);
    connect(m_remoteMiniViews, &CMiniViewManager::miniViewOrderChanged, this, &CHomeView::onMiniViewOrderChanged);
}

void CHomeView::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    ASystemViewBase::updateStyleSettings(style);
    auto icon = [](const char *path) {
        return QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(path)));
    };
    if (m_newRemoteViewButton)
        m_newRemoteViewButton->setIcon(icon(":/images/ic_circle_add.png"));
    for (quorvel::Gui::CPushButton *button : { m_closeAllRemoteViewsButton, m_closeAllSystemViewsButton })
        if (button)
            button->setIcon(icon(":/images/ic_circle_close_14x14.png"));
    // With their icons and this style's font the header's title must not squeeze them.
    for (quorvel::Gui::CPushButton *button :
         { m_newRemoteViewButton, m_closeAllRemoteViewsButton, m_closeAllSystemViewsButton })
        quorvel::Gui::CPushButton::keepTextWhole(button);
}

void CHomeView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().brush(QPalette::Mid));
}

void CHomeView::onCreate()
{
    ASystemViewBase::onCreate();
}

void CHomeView::onActionHelp()
{
    if (CGuiInterface *gui = HomeViewParts::gui())
        gui->emitHelpRequest(QStringLiteral("/P7742_ToolBar_Home.htm"));
}

// ---- Tiles -----------------------------------------------------------------------------------

void CHomeView::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    if (type != DT_View)
        return;
    const bool user = HomeViewParts::isUserViewType(extra.toUInt());
    CMiniViewManager *grid = user ? m_remoteMiniViews : m_systemMiniViews;
    CHeaderColumnView *column = user ? m_remoteViewsColumn : m_systemViewsColumn;
    grid->addMiniView(id.toULongLong(), CMiniView::ViewObjects(user ? kUserTileObjects : kSystemTileObjects), false, true);
    // A tile made while its view is blocked looks so from the start, not from the next mode change.
    if (CMiniView *tile = grid->miniView(id.toULongLong()))
        tile->onAppOpModeChanged(appOpMode, appOpMode);
    // A user view comes alone, made by the user: its tile is brought into sight. The system
    // views come with the project, so their column stays at its top, where its first tiles are.
    if (user)
        QTimer::singleShot(kScrollDelayMs, column, &CHeaderColumnView::scrollBodyToEnd);
}

void CHomeView::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type != DT_View)
        return;
    m_systemMiniViews->removeMiniView(id.toULongLong());
    m_remoteMiniViews->removeMiniView(id.toULongLong());
}

void CHomeView::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    ASystemViewBase::onDataChanged(type, id, changedMembers, extra);
    m_systemMiniViews->onDataChanged(type, id, changedMembers, extra);
    m_remoteMiniViews->onDataChanged(type, id, changedMembers, extra);
    // Whether a view is blocked also follows its in-use state.
    if (type == DT_View && (changedMembers & DataModel::VM_Status)) {
        for (CMiniViewManager *grid : { m_systemMiniViews, m_remoteMiniViews })
            if (CMiniView *tile = grid->miniView(id.toULongLong()))
                tile->onAppOpModeChanged(appOpMode, appOpMode);
    }
}

void CHomeView::onDataRemoved(DataType, const QVariant &, QVariant) {}

void CHomeView::onMiniViewClicked(qulonglong viewId)
{
    setActive(viewId, true);
}

void CHomeView::onMiniViewInUseClicked(qulonglong viewId, bool checked)
{
    setInUse(viewId, checked);
}

void CHomeView::onMiniViewDeleteClicked(qulonglong viewId)
{
    Controller::AController *controller = CApplication::controller();
    CGuiInterface *gui = HomeViewParts::gui();
    CRemoteViewPropertiesRecord record(DataModel::VM_Name);
    record.setUniqueId(QVariant::fromValue<qulonglong>(viewId));
    if (!controller || !gui || !controller->getRecord(&record, nullptr))
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Yes | CMessageBoxButtons::Cancel;
    emit gui->displayMessage(tr("You are about to delete Remote view '%1'.\nDo you want to proceed?").arg(record.displayName()),
                             tr("Delete Remote view?"), buttons, Controller::AGuiInterface::MT_Warning);
    if (buttons == CMessageBoxButtons::Yes && controller->viewManager())
        controller->viewManager()->removeView(viewId);
}

void CHomeView::onMiniViewOrderChanged(const QList<quint64> &viewIds)
{
    Controller::AController *controller = CApplication::controller();
    if (!controller)
        return;
    for (int i = 0; i < viewIds.count(); ++i) {
        CViewPropertiesRecord record;
        record.clearValidMembers();
        record.setHomeViewIndex(i);
        controller->setRecord(QVariant::fromValue<qulonglong>(viewIds.at(i)), &record, nullptr, nullptr, true);
    }
}

// ---- Buttons ---------------------------------------------------------------------------------

void CHomeView::onActionButtonClicked(bool)
{
    QObject *button = sender();
    if (button == m_newRemoteViewButton)
        addRemoteView();
    else if (button == m_closeAllRemoteViewsButton)
        closeAll(true);
    else if (button == m_closeAllSystemViewsButton)
        closeAll(false);
}

QSize CHomeView::newViewResolution() const
{
    Controller::AController *controller = CApplication::controller();
    QList<quint64> ids;
    if (controller && controller->listValueRecordIdentifiers(Controller::DG_View, ids)) {
        for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
            CViewPropertiesRecord view(DataModel::VM_Type);
            view.setUniqueId(QVariant::fromValue<qulonglong>(*it));
            if (!controller->getRecord(&view, nullptr) || view.viewType() != DataModel::VT_RemoteView)
                continue;
            CRemoteViewPropertiesRecord remote(DataModel::VM_Geometry);
            remote.setUniqueId(QVariant::fromValue<qulonglong>(*it));
            if (controller->getRecord(&remote, nullptr))
                return remote.resolution();
        }
    }
    const DataModel::CUserPreferences *preferences = controller ? controller->userPreferences() : nullptr;
    return preferences ? QSize(preferences->graphicsScreenSizeHor(), preferences->graphicsScreenSizeVer()) : QSize();
}

void CHomeView::addRemoteView()
{
    Controller::AController *controller = CApplication::controller();
    Controller::CViewManager *views = controller ? controller->viewManager() : nullptr;
    if (!views)
        return;
    CRemoteViewPropertiesRecord record;
    record.setViewType(DataModel::VT_RemoteView);
    record.setResolution(newViewResolution());
    record.setViewIcon(QPixmap(QStringLiteral(":/images/HomeView/UserViews/remoteViewPreviewDefault_121x68.png")));
    const quint64 id = views->addView(&record);
    // Refused: there is no view to name (no "View -999" written on id 0).
    if (id == 0)
        return;
    CRemoteViewPropertiesRecord name;
    name.clearValidMembers();
    name.setDisplayName(QStringLiteral("View %1").arg(qlonglong(id) - 999));
    controller->setRecord(QVariant::fromValue<qulonglong>(id), &name, nullptr, nullptr, true);
}

void CHomeView::closeAll(bool userViews)
{
    Controller::AController *controller = CApplication::controller();
    QList<quint64> ids;
    if (!controller || !controller->listValueRecordIdentifiers(Controller::DG_View, ids))
        return;
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        CViewPropertiesRecord view(DataModel::VM_Type | DataModel::VM_Status);
        view.setUniqueId(QVariant::fromValue<qulonglong>(*it));
        if (!controller->getRecord(&view, nullptr) || !view.isInUse())
            continue;
        const unsigned type = unsigned(view.viewType());
        const bool user = HomeViewParts::isUserViewType(type);
        if (user == userViews && (userViews || type != unsigned(DataModel::VT_HomeView)))
            setInUse(*it, false);
    }
}

// ---- Modes -----------------------------------------------------------------------------------

void CHomeView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ASystemViewBase::onAppOpModeChanged(oldMode, newMode);
    m_recentProjectsWidget->onAppOpModeChanged(oldMode, newMode);
    m_projectManagementWidget->onAppOpModeChanged(oldMode, newMode);
    m_systemViewsColumn->onAppOpModeChanged(oldMode, newMode);
    m_remoteViewsColumn->onAppOpModeChanged(oldMode, newMode);
    m_systemMiniViews->onAppOpModeChanged(oldMode, newMode);
    m_remoteMiniViews->onAppOpModeChanged(oldMode, newMode);
    const unsigned mode = static_cast<unsigned>(newMode);
    m_newRemoteViewButton->setEnabled(mode < static_cast<unsigned>(AOM_Rehearse));
    m_closeAllRemoteViewsButton->setEnabled(mode < static_cast<unsigned>(AOM_Show));
    m_closeAllSystemViewsButton->setEnabled(mode < static_cast<unsigned>(AOM_Show));
}

void CHomeView::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    ASystemViewBase::onAppOnlineModeChanged(oldMode, newMode);
    m_recentProjectsWidget->onAppOnlineModeChanged(oldMode, newMode);
    m_projectManagementWidget->onAppOnlineModeChanged(oldMode, newMode);
    m_systemViewsColumn->onAppOnlineModeChanged(oldMode, newMode);
    m_remoteViewsColumn->onAppOnlineModeChanged(oldMode, newMode);
    m_systemMiniViews->onAppOnlineModeChanged(oldMode, newMode);
    m_remoteMiniViews->onAppOnlineModeChanged(oldMode, newMode);
}

} // namespace P7742::GUI::Views::HomeView
