#include "Gui/CMainToolBar.h"

#include "CQuorvelStyle.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "DataModel/projectInfo.h"
#include "Gui/CAppInfoWidget.h"
#include "Gui/CGuiInterface.h"
#include "Gui/CLogoWidget.h"
#include "Gui/CModeSettingsWidget.h"
#include "Gui/CProjectInfoWidget.h"
#include "Gui/CViewSelectBar.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace P7742::GUI {

namespace {

// The menus' actions, each list ended by the first edit action's value.
constexpr AppAction kHelpMenu[] = { AA_Help, AA_CheckForUpdates, AA_SystemInfo, AA_SupportedAmplifiers, AA_About, AA_Add };
constexpr AppAction kProjectSection[] = { AA_ProjectNew, AA_ProjectOpen, AA_ProjectSave, AA_ProjectSaveAs,
                                          AA_ProjectSettings, AA_Add };
constexpr AppAction kApplicationSection[] = { AA_Preferences, AA_Add };

// Translated once, when the program starts, in the general context.
const char *const kProjectTitle = QT_TRANSLATE_NOOP("QObject", "Project");
const char *const kApplicationTitle = QT_TRANSLATE_NOOP("QObject", "Tesk");

void addMenuActions(QMenu *menu, CMainWindow *window, const AppAction *values)
{
    for (; *values != AA_Add; ++values) {
        if (QAction *action = window->action(*values))
            menu->addAction(action);
    }
}

} // namespace

CMainToolBar::CMainToolBar(const QString &title, CGuiInterface *gui, QWidget *parent)
    : QToolBar(title, parent)
    , m_gui(gui)
{
    // The style answers the item margin by ToolBVer: let it see the property now.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &styleChange);
}

// The menus go with their pointers; the widgets are children of the tool bar.
CMainToolBar::~CMainToolBar() = default;

bool CMainToolBar::event(QEvent *event)
{
    const bool result = QToolBar::event(event);
    if (event->type() == QEvent::Polish)
        Init();
    else if (event->type() == QEvent::LayoutRequest)
        fitViewSelectBar(width());
    return result;
}

void CMainToolBar::CreateHelpMenu()
{
    CMainWindow *window = qobject_cast<CMainWindow *>(parentWidget());
    if (window == nullptr)
        return;
    m_helpMenu = std::make_unique<QMenu>();
    addMenuActions(m_helpMenu.get(), window, kHelpMenu);
}

void CMainToolBar::CreateMainMenu()
{
    CMainWindow *window = qobject_cast<CMainWindow *>(parentWidget());
    if (window == nullptr)
        return;
    m_mainMenu = std::make_unique<QMenu>();
    static const QString project = QObject::tr(kProjectTitle);
    static const QString application = QObject::tr(kApplicationTitle);
    m_mainMenu->addSection(project);
    addMenuActions(m_mainMenu.get(), window, kProjectSection);
    m_mainMenu->addSection(application);
    addMenuActions(m_mainMenu.get(), window, kApplicationSection);
}

QWidget *CMainToolBar::gap(int width)
{
    auto *widget = new QWidget(this);
    widget->setMinimumSize(width, height() - 10);
    return widget;
}

void CMainToolBar::addAction(QAction *action)
{
    QToolBar::addAction(action);
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if (QWidget *button = widgetForAction(action); button && style)
        button->setFont(style->font(0));
}

void CMainToolBar::Init()
{
    CMainWindow *window = qobject_cast<CMainWindow *>(parentWidget());
    if (window == nullptr || m_built)
        return;
    m_built = true;
    CreateHelpMenu();
    CreateMainMenu();
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFloatable(false);
    setMovable(false);
    setAllowedAreas(Qt::TopToolBarArea);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (layout())
        layout()->setSpacing(0);

    // Items 1 to 3: Home, the main menu and the help menu, each after a separator.
    const std::pair<AppAction, QMenu *> menuItems[] = {
        { AA_Home, nullptr }, { AA_MainMenu, m_mainMenu.get() }, { AA_HelpMenu, m_helpMenu.get() } };
    for (const auto &[value, menu] : menuItems) {
        QAction *action = window->action(value);
        if (action == nullptr || (value != AA_Home && menu == nullptr))
            continue;
        addSeparator();
        addAction(action);
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action)); button && menu) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }
    m_gaps.push_back({ gap(10), 10 });
    addWidget(m_gaps.back().first);

    // The Online switch asks through the main window; its action's shortcut clicks it.
    m_onlineSwitch = new QPushButton(tr("Online"), this);
    m_onlineSwitch->setCheckable(true);
    m_onlineSwitch->setEnabled(false);
    QAction *online = window->action(AA_Online);
    m_onlineSwitch->setToolTip(tr("Enable/disable communication with the connected remote network. (%1)")
                                   .arg(online ? online->shortcut().toString(QKeySequence::NativeText) : QString()));
    m_onlineSwitch->setMinimumWidth(kOnlineSwitchWidth);
    m_onlineSwitch->setMaximumHeight(24);
    m_onlineSwitch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_onlineSwitch, &QPushButton::clicked, window, &CMainWindow::onRequestAppOnlineModeChange);
    if (online)
        connect(online, &QAction::triggered, m_onlineSwitch, &QPushButton::click);
    addWidget(m_onlineSwitch);
    m_gaps.push_back({ gap(20), 20 });
    addWidget(m_gaps.back().first);

    m_modeWidget = new CModeSettingsWidget(this);
    if (appOpMode != AOM_Undefined)
        m_modeWidget->setMode(appOpMode);
    m_modeWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(m_modeWidget, &CModeSettingsWidget::requestAppOpModeChange, window, &CMainWindow::onRequestAppOpModeChange);
    addWidget(m_modeWidget);
    m_gaps.push_back({ gap(20), 20 });
    addWidget(m_gaps.back().first);

    m_viewSelectBar = new CViewSelectBar(m_gui, this);
    m_viewSelectBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_viewSelectItem = addWidget(m_viewSelectBar);
    // The views the bar has no room for, in its order, a click away.
    m_hiddenViewsButton = new QToolButton(this);
    m_hiddenViewsButton->setObjectName(QStringLiteral("hiddenViews"));
    m_hiddenViewsButton->setText(QStringLiteral("\u00bb"));
    m_hiddenViewsButton->setToolTip(tr("More views"));
    m_hiddenViewsButton->setPopupMode(QToolButton::InstantPopup);
    m_hiddenViewsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_hiddenViewsButton->setMenu(new QMenu(m_hiddenViewsButton));
    m_hiddenViewsItem = addWidget(m_hiddenViewsButton);
    m_hiddenViewsItem->setVisible(false);
    connect(m_viewSelectBar, &CViewSelectBar::hiddenTabsChanged, this, &CMainToolBar::listHiddenViews);

    // The stretch takes what the select bar leaves, down to nothing on a narrow window.
    QWidget *stretch = gap(0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    stretch->setSizePolicy(policy);
    addWidget(stretch);

    addSeparator();
    m_projectInfoWidget = new CProjectInfoWidget(m_gui, this);
    m_projectInfoWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_projectInfoItem = addWidget(m_projectInfoWidget);
    m_appInfoItems[0] = addSeparator();
    m_appInfoWidget = new CAppInfoWidget(this);
    m_appInfoItems[1] = addWidget(m_appInfoWidget);
    m_logoItems[0] = addSeparator();
    m_logoWidget = new CLogoWidget(this);
    m_logoItems[1] = addWidget(m_logoWidget);

    UpdateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CMainToolBar::listHiddenViews()
{
    QMenu *menu = m_hiddenViewsButton ? m_hiddenViewsButton->menu() : nullptr;
    if (menu == nullptr || m_viewSelectBar == nullptr)
        return;
    menu->clear();
    for (const int index : m_viewSelectBar->hiddenTabs()) {
        QAction *action = menu->addAction(m_viewSelectBar->tabText(index));
        action->setToolTip(m_viewSelectBar->tabToolTip(index));
        const quint64 viewId = m_viewSelectBar->ViewId(index);
        connect(action, &QAction::triggered, m_viewSelectBar, [bar = m_viewSelectBar, viewId]() {
            const int at = bar->Index(viewId);
            if (at >= 0)
                bar->setCurrentIndex(at);
        });
    }
}

void CMainToolBar::setProjectShown(bool shown)
{
    for (QAction *item : { m_viewSelectItem, m_projectInfoItem }) {
        if (item)
            item->setVisible(shown);
    }
    // The menu of hidden views goes with the tabs; shown again, the bar is fitted anew.
    if (!shown && m_hiddenViewsItem)
        m_hiddenViewsItem->setVisible(false);
    else if (shown)
        fitViewSelectBar(width());
}

void CMainToolBar::UpdateOnlineButtonState()
{
    if (!m_onlineSwitch)
        return;
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    const bool show = appOpMode == AOM_Show || appOpMode == AOM_ShowNLock;
    m_onlineSwitch->setEnabled(!show && controller && controller->checkForValidInterface() == 0);
}

void CMainToolBar::OnAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (m_modeWidget)
        m_modeWidget->setMode(newMode);
    if (m_viewSelectBar)
        m_viewSelectBar->OnAppOpModeChanged(oldMode, newMode);
    UpdateOnlineButtonState();
}

void CMainToolBar::OnAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode newMode)
{
    if (!m_onlineSwitch)
        return;
    m_onlineSwitch->setChecked(newMode == AOOM_Online);
    if (newMode == AOOM_Offline)
        UpdateOnlineButtonState();
}

void CMainToolBar::UpdateAppOpMode()
{
    if (m_modeWidget && m_modeWidget->currentSelectedMode() != appOpMode)
        m_modeWidget->setMode(appOpMode);
}

void CMainToolBar::OnDataAdded(DataType dataType, QVariant id, QVariant v)
{
    if (dataType == DT_View && m_viewSelectBar)
        m_viewSelectBar->OnDataAdded(dataType, id, v);
}

void CMainToolBar::OnDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant v)
{
    using DataModel::CProjectInfoRecord;
    switch (dataType) {
    case DT_Interface:
        if (changes & DataModel::VM_Status)
            UpdateOnlineButtonState();
        break;
    case DT_View:
        if (m_viewSelectBar)
            m_viewSelectBar->OnDataChanged(dataType, id, changes, v);
        break;
    case DT_ProjectInfo:
        if (m_projectInfoWidget) {
            const int width = qMin(m_projectInfoWidget->width(), m_projectInfoWidget->textRoom());
            if (changes & CProjectInfoRecord::M_ProjectName)
                m_projectInfoWidget->setProjectNameLabel(width);
            if (changes & CProjectInfoRecord::M_AuthorName)
                m_projectInfoWidget->setProjectAuthorLabel(width);
        }
        break;
    default:
        break;
    }
}

void CMainToolBar::OnPasswordStateChanged(bool pwEnabled, bool unlocked)
{
    if (m_projectInfoWidget)
        m_projectInfoWidget->onProjectPasswordStateChanged(pwEnabled, unlocked);
}

void CMainToolBar::UpdateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    if (style == nullptr)
        return;
    setFont(style->font(0));
    if (m_onlineSwitch)
        m_onlineSwitch->setFont(style->font(0));
}

void CMainToolBar::resizeEvent(QResizeEvent *event)
{
    fitViewSelectBar(event->size().width());
    // The layout has placed the items for the new width already, with the select bar as wide
    // as it was: a narrower window found no room for it and moved it (and what follows it)
    // behind the extension button. Placed again now, with the bar fitted, everything shows.
    if (event->size().width() < event->oldSize().width())
        if (QLayout *items = layout()) {
            items->invalidate();
            items->activate();
        }
}

int CMainToolBar::roomForViewSelectBar(int width, const FitState &state) const
{
    // Every item's own width as the state sets it (its size hint, at least its minimum), a
    // hidden one's nothing.
    QLayout *items = layout();
    const auto inPair = [](QAction *const (&pair)[2], const QAction *action) {
        return action && (pair[0] == action || pair[1] == action);
    };
    int others = 0;
    for (int i = 0; i < items->count(); ++i) {
        QWidget *widget = items->itemAt(i)->widget();
        if (widget == nullptr || widget == m_viewSelectBar)
            continue;
        QAction *action = actionAt(widget);
        const auto gap = std::find_if(m_gaps.cbegin(), m_gaps.cend(), [widget](const auto &g) { return g.first == widget; });
        if (gap != m_gaps.cend()) {
            others += gap->second / state.gapDivisor;
            continue;
        }
        if (action == m_hiddenViewsItem) {
            others += state.hiddenViews ? widget->sizeHint().width() : 0;
            continue;
        }
        if (inPair(m_appInfoItems, action)) {
            others += state.appInfo ? qMax(widget->sizeHint().width(), widget->minimumWidth()) : 0;
            continue;
        }
        if (inPair(m_logoItems, action)) {
            others += state.logo ? qMax(widget->sizeHint().width(), widget->minimumWidth()) : 0;
            continue;
        }
        if (action && !action->isVisible())
            continue;
        if (widget == m_onlineSwitch) {
            others += qMax(widget->sizeHint().width(), state.narrowOnline ? 0 : kOnlineSwitchWidth);
            continue;
        }
        if (widget == m_projectInfoWidget) {
            others += qMax(m_projectInfoWidget->sizeHintForTextRoom(state.textRoom).width(), widget->minimumWidth());
            continue;
        }
        others += qMax(widget->sizeHint().width(), widget->minimumWidth());
    }
    const QMargins margins = items->contentsMargins();
    return width - margins.left() - margins.right() - others;
}

void CMainToolBar::applyFitState(const FitState &state)
{
    // Only what differs is set: a setting unchanged asks nothing of the layout.
    const auto setShown = [](QAction *const (&pair)[2], bool shown) {
        for (QAction *action : pair)
            if (action && action->isVisible() != shown)
                action->setVisible(shown);
    };
    for (const auto &gap : m_gaps)
        if (gap.first->minimumWidth() != gap.second / state.gapDivisor)
            gap.first->setMinimumWidth(gap.second / state.gapDivisor);
    const int online = state.narrowOnline ? 0 : kOnlineSwitchWidth;
    if (m_onlineSwitch && m_onlineSwitch->minimumWidth() != online)
        m_onlineSwitch->setMinimumWidth(online);
    if (m_hiddenViewsItem && m_hiddenViewsItem->isVisible() != state.hiddenViews)
        m_hiddenViewsItem->setVisible(state.hiddenViews);
    if (m_projectInfoWidget)
        m_projectInfoWidget->setTextRoom(state.textRoom);
    setShown(m_appInfoItems, state.appInfo);
    setShown(m_logoItems, state.logo);
}

QAction *CMainToolBar::actionAt(QWidget *widget) const
{
    for (QAction *action : actions())
        if (widgetForAction(action) == widget)
            return action;
    return nullptr;
}

void CMainToolBar::fitViewSelectBar(int width)
{
    // The view select bar takes what the other items leave. Qt's tool-bar layout hands extra
    // width to the stretching gap after each resize, so the bar's width is fixed from the other
    // items' own widths (their size hints), again whenever one of them changes.
    QLayout *items = layout();
    if (!m_viewSelectBar || items == nullptr || items->count() == 0 || items->indexOf(m_viewSelectBar) < 0)
        return;
    if (m_fitting)
        return;
    m_fitting = true;
    // Where the view tabs would not fit, the gaps narrow, the Online switch becomes as narrow
    // as its text and the gaps narrow further; where that is not enough, the last tabs go into
    // the menu of hidden views, so that every other item keeps its room and shows whole. Only
    // where even the widest tab alone would not fit beside them (a window far below the
    // views' design width) do the project's names get elided further (their tool tips
    // whole), then the application's name and version and then the logo go. Each width
    // starts from the full set again; the state is weighed first and set once.
    const int need = m_viewSelectBar->wholeWidth();
    FitState state;
    state.textRoom = CProjectInfoWidget::m_maxTextWidth;
    int room = roomForViewSelectBar(width, state);
    const std::function<void()> whole[] = { [&] { state.gapDivisor = 2; }, [&] { state.narrowOnline = true; },
                                            [&] { state.gapDivisor = 4; } };
    for (const auto &step : whole) {
        if (room >= need)
            break;
        step();
        room = roomForViewSelectBar(width, state);
    }
    const bool folds = room < need && m_hiddenViewsItem && (m_viewSelectItem == nullptr || m_viewSelectItem->isVisible());
    if (folds) {
        state.hiddenViews = true;
        room = roomForViewSelectBar(width, state);
    }
    // The tab that shows whatever the room (the current one) may be any of them.
    const int least = folds ? m_viewSelectBar->widestTabWidth() : need;
    const std::function<void()> giving[] = {
        [&] { state.textRoom = qMax(int(CProjectInfoWidget::kNarrowestText), state.textRoom - (least - room)); },
        [&] { state.appInfo = false; }, [&] { state.logo = false; } };
    for (const auto &step : giving) {
        if (room >= least)
            break;
        step();
        room = roomForViewSelectBar(width, state);
    }
    applyFitState(state);
    m_viewSelectBar->setRoom(room < need ? room : -1);
    m_viewSelectBar->setFixedWidth(qMax(room, m_viewSelectBar->minimumSizeHint().width()));
    m_fitting = false;
}

} // namespace P7742::GUI
