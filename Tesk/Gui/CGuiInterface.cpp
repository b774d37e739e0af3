#include "Gui/CGuiInterface.h"

#include "CQuorvelStyle.h"
#include "Controller/CApplication.h"

#include "Gui/CCentralWidget.h"
#include "Gui/Views/AViewBase.h"
#include "Gui/DetailsViews/CDetailsWidgetManager.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QScopedValueRollback>

namespace P7742::GUI {

CGuiInterface::CGuiInterface(QObject *parent)
    : AGuiInterface(parent)
    , m_runner(std::make_unique<CHeadlessDialogRunner>())
{
}

CGuiInterface::~CGuiInterface() = default;

void CGuiInterface::setDialogRunner(std::unique_ptr<AGuiDialogRunner> runner)
{
    m_runner = runner ? std::move(runner) : std::make_unique<CHeadlessDialogRunner>();
}

CCentralWidget *CGuiInterface::centralWidget() const
{
    CApplication *app = CApplication::instance();
    auto *window = app ? qobject_cast<QMainWindow *>(app->GetMainWindow()) : nullptr;
    return window ? qobject_cast<CCentralWidget *>(window->centralWidget()) : nullptr;
}

void CGuiInterface::activateViewId(quint64 viewId)
{
    if (CCentralWidget *central = centralWidget())
        central->activateViewId(viewId);
}

void CGuiInterface::activateViewIndex(int index)
{
    if (CCentralWidget *central = centralWidget())
        central->activateViewIndex(index);
}

void CGuiInterface::refreshViewIcons()
{
    if (CCentralWidget *central = centralWidget())
        central->refreshViewIcons(0);
}

void CGuiInterface::showLargeEq(const CKey &key, const QString &title)
{
    if (CCentralWidget *central = centralWidget())
        central->showLargeEq(key, title, true, 0);
}

void CGuiInterface::closeLargeEq(const CKey &key)
{
    if (CCentralWidget *central = centralWidget())
        central->closeLargeEq(key, true);
}

bool CGuiInterface::remoteItemFunctionKeys(quint64 itemId, QStringList &keys, quint64 viewId)
{
    CCentralWidget *central = centralWidget();
    return central && central->remoteItemFunctionKeys(itemId, keys, viewId);
}

namespace {

DetailsViews::CDetailsWidgetManager *detailsWindows()
{
    CMainWindow *window = GetMainWindow();
    return window ? window->detailsWidgetManager() : nullptr;
}

} // namespace

void CGuiInterface::appendDetailsWidget(const ADetailsViewDefinition *definition, quint64, int windowState)
{
    if (DetailsViews::CDetailsWidgetManager *details = detailsWindows())
        details->append(definition, windowState, GetMainWindow());
}

void CGuiInterface::showDetailsWidget(const CKey &key)
{
    if (DetailsViews::CDetailsWidgetManager *details = detailsWindows())
        details->show(key);
}

void CGuiInterface::hideDetailsWidget(const CKey &key)
{
    if (DetailsViews::CDetailsWidgetManager *details = detailsWindows())
        details->hide(key);
}

void CGuiInterface::removeDetailsWidget(const ADetailsViewDefinition *definition)
{
    if (DetailsViews::CDetailsWidgetManager *details = detailsWindows())
        details->remove(definition);
}

void CGuiInterface::removeDetailsWidget(const CKey &key)
{
    if (DetailsViews::CDetailsWidgetManager *details = detailsWindows())
        details->remove(key);
}

void CGuiInterface::setDetailsWidgetInfo(const ADetailsViewDefinition *definition)
{
    if (DetailsViews::CDetailsWidgetManager *details = detailsWindows())
        details->setInformation(definition);
}

Views::AViewBase *CGuiInterface::view(const CKey *viewKey) const
{
    CCentralWidget *central = centralWidget();
    if (central == nullptr || viewKey == nullptr || !viewKey->isValid() ||
        viewKey->type() != quorvel::CoreLib::DataTypes::KeyType::View)
        return nullptr;
    return central->view(viewKey->viewId());
}

bool CGuiInterface::showIntefaceScanDialog(bool show)
{
    if (!show)
        return false;
    if (m_interfaceScanDialogOpen)
        return true;
    QScopedValueRollback<bool> open(m_interfaceScanDialogOpen, true);
    return m_runner->runInterfaceScanDialog([this] { emit scanInterfaces(); });
}

void CGuiInterface::showDeviceConflictDialog()
{
    if (m_deviceConflictDialogOpen)
        return;
    {
        QScopedValueRollback<bool> open(m_deviceConflictDialogOpen, true);
        m_runner->runDeviceConflictDialog();
    }
    emit deviceConflictDialogClosed();
}

void CGuiInterface::addConflictedDevice(int kind, quint16 deviceId, int count)
{
    if (count > 0)
        m_runner->addConflictedDevice(kind, deviceId, count);
}

void CGuiInterface::removeConflictedDevice(int kind, quint16 deviceId, int count)
{
    if (count > 0)
        m_runner->removeConflictedDevice(kind, deviceId, count);
}

void CGuiInterface::showUnknownTypeDialog(quint16 deviceId, int unknownType)
{
    CApplication *app = CApplication::instance();
    const bool nagScreen = unknownType == UT_UnknownDeviceType || unknownType == UT_UnknownSpeakerType;
    if (nagScreen && app && app->hasOption(CApplication::O_NoNagScreens))
        return;
    if (m_unknownTypeDialogOpen)
        return;
    QScopedValueRollback<bool> open(m_unknownTypeDialogOpen, true);
    m_runner->runUnknownTypeDialog(deviceId, unknownType);
}

int CGuiInterface::colorMode() const
{
    const auto *style = qobject_cast<const quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    return style ? int(quorvel::Gui::CQuorvelStyle::colorMode()) : 0;
}

void CGuiInterface::setColorMode(int mode)
{
    using quorvel::Gui::CQuorvelStyle;
    if (mode != CQuorvelStyle::CM_Night && mode != CQuorvelStyle::CM_Day)
        return;
    if (!qobject_cast<CQuorvelStyle *>(QApplication::style()) || int(CQuorvelStyle::colorMode()) == mode)
        return;
    // The application takes the new style over.
    QApplication::setStyle(new CQuorvelStyle(CQuorvelStyle::ColorMode(mode)));
}

void CGuiInterface::updateActionsOfActiveView()
{
    CCentralWidget *central = centralWidget();
    if (Views::AViewBase *active = central ? central->activeView() : nullptr)
        active->updateViewActions();
}

void CGuiInterface::clearSelection(const CKey *viewKey)
{
    if (Views::AViewBase *target = view(viewKey))
        target->clearSelection();
}

void CGuiInterface::select(const CKey *viewKey, const CKey *key, bool select)
{
    Views::AViewBase *target = view(viewKey);
    if (target && key)
        target->select(key, select);
}

void CGuiInterface::select(const CKey *viewKey, const CKey **keys, int count, bool select)
{
    if (Views::AViewBase *target = view(viewKey))
        target->select(keys, count, select);
}

void CGuiInterface::setFocusItem(const CKey *viewKey, const CKey *key)
{
    Views::AViewBase *target = view(viewKey);
    if (target && key)
        target->setFocusItem(key);
}

// The clean state and the index of the undo stack decide the edit actions; the texts and the
// can-flags are the active view's to read.
void CGuiInterface::onCanRedoChanged(bool) {}
void CGuiInterface::onCanUndoChanged(bool) {}

void CGuiInterface::onCleanChanged(bool)
{
    updateActionsOfActiveView();
}

void CGuiInterface::onIndexChanged(int)
{
    updateActionsOfActiveView();
}

void CGuiInterface::onRedoTextChanged(QString) {}
void CGuiInterface::onUndoTextChanged(QString) {}

} // namespace P7742::GUI
