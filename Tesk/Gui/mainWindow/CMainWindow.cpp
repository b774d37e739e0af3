// The main window's construction: the details-window manager, menus and actions, the central
// widget, the three docks and their rules, the facade's connections, and its end.
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "CQuorvelStyle.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CCollapsibleDock.h"
#include "Gui/CCollapsibleDockHeader.h"
#include "Gui/CGuiDialogRunner.h"
#include "Gui/CMainToolBar.h"
#include "Gui/GuiResources.h"
#include "Gui/Views/AUserViewBase.h"
#include "Gui/Views/CRepaintPacer.h"
#include "Gui/Views/RemoteView/Dock/CControlItemArea.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/Views/RemoteView/Dock/CDeviceItemArea.h"
#include "Gui/Dialogs/CProgressDialog.h"
#include "Gui/Views/RemoteView/Dock/CRemoteItemArea.h"

#include <QApplication>
#include <QLayout>
#include <QMetaMethod>

namespace P7742::GUI {

namespace {

struct FacadeConnection
{
    const char *signal;
    const char *slot;
    Qt::ConnectionType type;
};

// The facade's signals and the window's slots, in the order they are made; the direct ones
// answer through their reference arguments before the emit returns.
constexpr FacadeConnection kFacadeConnections[] = {
    { "dataAdded(P7742::DataType,QVariant,QVariant)", "onDataAdded(P7742::DataType,QVariant,QVariant)",
      Qt::AutoConnection },
    { "dataAboutToBeRemoved(P7742::DataType,QVariant,QVariant)",
      "onDataAboutToBeRemoved(P7742::DataType,QVariant,QVariant)", Qt::AutoConnection },
    { "dataRemoved(P7742::DataType,QVariant,QVariant)", "onDataRemoved(P7742::DataType,QVariant,QVariant)",
      Qt::AutoConnection },
    { "dataChanged(P7742::DataType,QVariant,qulonglong,QVariant)",
      "onDataChanged(P7742::DataType,QVariant,qulonglong,QVariant)", Qt::AutoConnection },
    { "dataAddedList(P7742::DataType,QVariantList)", "onDataAddedList(P7742::DataType,QVariantList)",
      Qt::AutoConnection },
    { "dataChangedList(P7742::DataType,QVariantList,qulonglong)",
      "onDataChangedList(P7742::DataType,QVariantList,qulonglong)", Qt::AutoConnection },
    { "displayMessage(QString,QString,P7742::GUI::CMessageBoxButtons::StandardButtons&,P7742::Controller::"
      "AGuiInterface::MessageType)",
      "displayMessage(QString,QString,P7742::GUI::CMessageBoxButtons::StandardButtons&,P7742::Controller::"
      "AGuiInterface::MessageType)",
      Qt::DirectConnection },
    { "displayInterfaceError(QString,QString,P7742::Controller::AGuiInterface::IfcErrDialogButton&)",
      "displayInterfaceError(QString,QString,P7742::Controller::AGuiInterface::IfcErrDialogButton&)",
      Qt::DirectConnection },
    { "displayRemIdSelectionRequest(quorvel::CoreLib::DataTypes::CRemId&,quorvel::CoreLib::DataTypes::CRemId::"
      "RemIdMode,P7742::GUI::CMessageBoxButtons::StandardButtons&)",
      "displayRemIdSelectionRequest(quorvel::CoreLib::DataTypes::CRemId&,quorvel::CoreLib::DataTypes::CRemId::"
      "RemIdMode,P7742::GUI::CMessageBoxButtons::StandardButtons&)",
      Qt::DirectConnection },
    { "displayRemoteItemConflict(QList<quint64>)", "displayRemoteItemConflict(QList<quint64>)",
      Qt::DirectConnection },
    { "displayOpenRequest(QString&,QString,QString)", "displayOpenRequest(QString&,QString,QString)",
      Qt::DirectConnection },
    { "displayPropertiesTable(QString,QString,P7742::GUI::CMessageBoxButtons::StandardButtons&,P7742::Controller::"
      "AGuiInterface::MessageType,QList<quorvel::CoreLib::DataTypes::CKey>)",
      "displayPropertiesTable(QString,QString,P7742::GUI::CMessageBoxButtons::StandardButtons&,P7742::Controller::"
      "AGuiInterface::MessageType,QList<quorvel::CoreLib::DataTypes::CKey>)",
      Qt::DirectConnection },
    { "displaySaveAsRequest(QString&,QString,QString)", "displaySaveAsRequest(QString&,QString,QString)",
      Qt::DirectConnection },
    { "displayApplicationUpdate(P7742::Controller::AGuiInterface::AppUpdateOffer)",
      "onDisplayApplicationUpdate(P7742::Controller::AGuiInterface::AppUpdateOffer)", Qt::DirectConnection },
    { "saveModifiedProjectRequest(P7742::GUI::CMessageBoxButtons::StandardButtons&)",
      "onSaveModifiedProjectRequest(P7742::GUI::CMessageBoxButtons::StandardButtons&)", Qt::DirectConnection },
    { "wuPrivateNetworkSettings(P7742::Controller::WebUpdate::WebUpdateMode&,int&)",
      "onWuPrivateNetworkSettings(P7742::Controller::WebUpdate::WebUpdateMode&,int&)", Qt::DirectConnection },
    { "progressStart()", "onProgressStart()", Qt::AutoConnection },
    { "progressFinish()", "onProgressFinish()", Qt::AutoConnection },
    { "progressUpdate()", "onProgressUpdate()", Qt::AutoConnection },
    { "appOpModeChanged(P7742::ApplicationOperationMode,P7742::ApplicationOperationMode)",
      "onAppOpModeChanged(P7742::ApplicationOperationMode,P7742::ApplicationOperationMode)", Qt::AutoConnection },
    { "appOnlineModeChanged(P7742::ApplicationOnlineOperationMode,P7742::ApplicationOnlineOperationMode)",
      "onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode,P7742::ApplicationOnlineOperationMode)",
      Qt::DirectConnection },
    { "displayPasswordRequest()", "displayPasswordRequest()", Qt::AutoConnection },
    { "passwordStateChanged(bool,bool)", "onPasswordStateChanged(bool,bool)", Qt::AutoConnection },
    { "showPDF(QString)", "showPDF(QString)", Qt::AutoConnection },
    { "showHTML(QString)", "showHTML(QString)", Qt::AutoConnection },
};

struct DockRow
{
    const char *title;
    Qt::DockWidgetArea area;
    bool sideways;
    const char *prefix;
    unsigned int firstShare; // of the window's width (sideways) or height, in ten-thousandths
};

// A first start gives each dock room for its lists and editors: the side docks 15 % of the
// window's width, the properties below the controls 40 % of its height.
constexpr DockRow kDocks[] = {
    { QT_TRANSLATE_NOOP("P7742::GUI::CMainWindow", "Groups / Channels"), Qt::LeftDockWidgetArea, true, "DeviceDock",
      1500 },
    { QT_TRANSLATE_NOOP("P7742::GUI::CMainWindow", "Controls / Templates"), Qt::RightDockWidgetArea, true,
      "ControlDock", 1500 },
    { QT_TRANSLATE_NOOP("P7742::GUI::CMainWindow", "Properties / Tools"), Qt::RightDockWidgetArea, false,
      "PropertiesDock", 4000 },
};

} // namespace

CMainWindow *GetMainWindow()
{
    CApplication *app = CApplication::instance();
    return app ? qobject_cast<CMainWindow *>(app->GetMainWindow()) : nullptr;
}

QString actionShortcutText(AppAction value)
{
    CMainWindow *window = GetMainWindow();
    QAction *action = window ? window->action(value) : nullptr;
    return action ? action->shortcut().toString(QKeySequence::NativeText) : QString();
}

CMainWindow::CMainWindow(CGuiInterface *gui, Services services, QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , m_gui(gui)
    , m_services(std::move(services))
{
    initGuiResources();
    if (!m_services.fileDialogs)
        m_services.fileDialogs = std::make_unique<CFileDialogs>();
    if (!m_services.projectFiles)
        m_services.projectFiles = std::make_unique<CProjectFiles>(gui ? gui->controller() : nullptr);
    m_detailsWidgetManager = new DetailsViews::CDetailsWidgetManager(this);
    // First of all: the parts built below look the window's actions up through it.
    if (CApplication *app = CApplication::instance())
        app->setMainWindow(this);
    createMacMenu();
    createActions();
    CreateMainToolbar();
    createCentralWidget();
    createDockWidgets();
    addActionsToMacMenu();
    createBlockedViewNotices();
    // The modes may have been set before the window existed: the menus follow them from the start.
    updateActions();
    setWindowTitle(QCoreApplication::applicationName());
    readSettings();
    connectFacade(true);
    if (m_gui)
        m_gui->setDialogRunner(std::make_unique<CGuiDialogRunner>(m_gui, this));
    // A listing's reports change the lists many times a second: the window repaints them at a
    // steady rate meanwhile.
    new Views::CRepaintPacer(this);
}

CMainWindow::~CMainWindow()
{
    if (m_gui) {
        connectFacade(false);
        m_gui->setDialogRunner(nullptr);
    }
    delete m_detailsWidgetManager;
    m_detailsWidgetManager = nullptr;
    delete m_progressDialog.data();
    if (m_controlDock)
        m_controlDock->disconnect(this);
    writeSettings();
    if (CApplication *app = CApplication::instance(); app && app->GetMainWindow() == this)
        app->setMainWindow(nullptr);
}

void CMainWindow::connectFacade(bool on)
{
    if (m_gui == nullptr)
        return;
    const QMetaObject *facade = m_gui->metaObject();
    const QMetaObject *window = metaObject();
    for (const FacadeConnection &row : kFacadeConnections) {
        const QMetaMethod signal = facade->method(facade->indexOfSignal(row.signal));
        const QMetaMethod slot = window->method(window->indexOfSlot(row.slot));
        if (!signal.isValid() || !slot.isValid()) {
            qWarning("CMainWindow: no connection %s to %s", row.signal, row.slot);
            continue;
        }
        if (on)
            connect(m_gui, signal, this, slot, row.type);
        else
            disconnect(m_gui, signal, this, slot);
    }
    using DetailsViews::CDetailsWidgetManager;
    if (on) {
        connect(m_detailsWidgetManager, &CDetailsWidgetManager::action, this, &CMainWindow::onRemoteAction);
        connect(m_detailsWidgetManager, &CDetailsWidgetManager::tryAction, this, &CMainWindow::onRemoteTryAction);
        connect(m_gui, &Controller::AGuiInterface::dataAboutToBeRemoved, m_detailsWidgetManager,
                &CDetailsWidgetManager::onDataAboutToBeRemoved);
        connect(m_gui, &Controller::AGuiInterface::propertyWriteRefused, this, &CMainWindow::onPropertyWriteRefused);
    } else if (m_detailsWidgetManager) {
        disconnect(m_gui, &Controller::AGuiInterface::propertyWriteRefused, this, &CMainWindow::onPropertyWriteRefused);
        m_detailsWidgetManager->disconnect(this);
        disconnect(m_gui, &Controller::AGuiInterface::dataAboutToBeRemoved, m_detailsWidgetManager,
                   &CDetailsWidgetManager::onDataAboutToBeRemoved);
    }
}

void CMainWindow::CreateMainToolbar()
{
    m_mainToolBar = new CMainToolBar(QCoreApplication::applicationName(), m_gui, this);
    addToolBar(Qt::TopToolBarArea, m_mainToolBar);
}

void CMainWindow::createCentralWidget()
{
    auto *central = new CCentralWidget(m_gui, this);
    central->setContentsMargins(0, 0, 0, 0);
    const int h = QApplication::style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    central->setViewMargins(h, 0, h, 0);
    central->setNavigationActions(action(AA_NavigateLeft), action(AA_NavigateRight));
    if (m_gui) {
        using A = Controller::AGuiInterface;
        connect(m_gui, &A::dataAdded, central, &CCentralWidget::onDataAdded);
        connect(m_gui, &A::dataAddedList, central, &CCentralWidget::onDataAddedList);
        connect(m_gui, &A::dataAboutToBeRemoved, central, &CCentralWidget::onDataAboutToBeRemoved);
        connect(m_gui, &A::dataRemoved, central, &CCentralWidget::onDataRemoved);
    }
    connect(central, &CCentralWidget::remoteItemSelectionChanged, this, &CMainWindow::onRemoteItemSelectionChanged);
    connect(central, &CCentralWidget::tryAction, this, &CMainWindow::onRemoteTryAction);
    connect(central, &CCentralWidget::action, this, &CMainWindow::onRemoteAction);
    connect(central, &CCentralWidget::remoteViewEditOverwriteEnabled, this, &CMainWindow::onActiveViewEditOverwriteEnabled);
    connect(this, &CMainWindow::remoteItemAdded, central, &CCentralWidget::onRemoteItemAdded);
    connect(this, &CMainWindow::remoteItemAboutToBeRemoved, central, &CCentralWidget::onRemoteItemAboutToBeRemoved);
    connect(central, &CCentralWidget::activeViewChanged, this, &CMainWindow::onActiveViewChanged);
    setCentralWidget(central);
}

void CMainWindow::createDockWidgets()
{
    using namespace Views::RemoteView::Dock;
    CCollapsibleDock *docks[3] = {};
    for (int i = 0; i < 3; ++i) {
        const DockRow &row = kDocks[i];
        auto *dock = new CCollapsibleDock(tr(row.title), false, nullptr);
        dock->hide();
        dock->setAllowedAreas(row.area);
        dock->setToggleOrientation(row.sideways);
        QWidget *content = nullptr;
        if (i == 0)
            content = new CDeviceItemArea(dock);
        else if (i == 1)
            content = new CControlItemArea(dock);
        else
            content = new CRemoteItemArea(dock);
        dock->setWidget(content);
        dock->setDefaultShare(row.firstShare);
        dock->setSettingsKey(QStringLiteral("RemoteView"), QLatin1String(row.prefix));
        docks[i] = dock;
    }
    m_deviceDock = docks[0];
    m_controlDock = docks[1];
    m_propertiesDock = docks[2];
    // The Properties dock's first share yields to the Controls palette above it.
    m_propertiesDock->setSharesColumnWith(m_controlDock);
    auto *controls = static_cast<CControlItemArea *>(m_controlDock->widget());
    CCentralWidget *central = getCentralWidget();
    connect(central, &CCentralWidget::remoteItemSelectionChanged, controls, &CControlItemArea::remoteItemSelectionChanged);
    connect(central, &CCentralWidget::activeViewChanged, controls, &CControlItemArea::activeViewChanged);
    addDockWidget(Qt::LeftDockWidgetArea, m_deviceDock);
    addDockWidget(Qt::RightDockWidgetArea, m_controlDock);
    addDockWidget(Qt::RightDockWidgetArea, m_propertiesDock);
    connect(m_controlDock, &CCollapsibleDock::contentVisibilityChanged, this, &CMainWindow::onControlDockVisbilityChanged);
}

QAction *CMainWindow::action(AppAction value) const
{
    return m_actions.value(int(value), nullptr);
}

Dialogs::ProgressDialog::CProgressDialog *CMainWindow::progressDialog() const
{
    return m_progressDialog.data();
}

CCentralWidget *CMainWindow::getCentralWidget() const
{
    return qobject_cast<CCentralWidget *>(centralWidget());
}

bool CMainWindow::isPasswordProtected(bool ask, const QVariant &viewId) const
{
    Controller::CController *controller = m_gui ? m_gui->controller() : nullptr;
    return controller && controller->isPasswordProtectionActive(ask, viewId);
}

void CMainWindow::showLargeEq(const CKey &key, const QString &title)
{
    if (CCentralWidget *central = getCentralWidget())
        central->showLargeEq(key, title, true, 0);
}

void CMainWindow::closeLargeEq(const CKey &key)
{
    if (CCentralWidget *central = getCentralWidget())
        central->closeLargeEq(key, true);
}

void CMainWindow::updateDockWidgetVisibility()
{
    CCentralWidget *central = getCentralWidget();
    auto *view = qobject_cast<Views::AUserViewBase *>(central ? central->activeView() : nullptr);
    const bool show = view && (appOpMode == AOM_Edit || (appOpMode == AOM_Rehearse && view->isEditable()));
    for (CCollapsibleDock *dock : { m_deviceDock, m_controlDock, m_propertiesDock })
        dock->setVisible(show);
    if (show && !m_controlDock->isContentVisible())
        onControlDockVisbilityChanged(false);
    applyDockLayout();
}

void CMainWindow::applyDockLayout()
{
    // A dock shown or hidden only asks for a relayout, which the event loop delivers later;
    // until then the central widget keeps the old space, and a view made active meanwhile (a
    // mode switch followed at once by a view from the menu) is laid out in it, cut. Laying the
    // window out now gives the central widget and its view their final size before anything
    // goes on.
    if (isVisible())
        if (QLayout *windowLayout = layout())
            windowLayout->activate();
}

void CMainWindow::onControlDockVisbilityChanged(bool visible)
{
    m_propertiesDock->setVisible(visible);
    if (auto *header = qobject_cast<QPushButton *>(m_controlDock->header()))
        header->setText(visible ? tr("Controls / Templates") : tr("Controls / Templates / Properties / Tools"));
}

void CMainWindow::onActiveViewChanged(quint64, quint64)
{
    updateDockWidgetVisibility();
    updateActions();
}

void CMainWindow::onActiveViewEditOverwriteEnabled(bool, quint64)
{
    updateDockWidgetVisibility();
}

QMenu *CMainWindow::createPopupMenu()
{
    return nullptr;
}

void CMainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

} // namespace P7742::GUI
