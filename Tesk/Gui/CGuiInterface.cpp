#include "Gui/CGuiInterface.h"

#include "CQuorvelStyle.h"
#include "Controller/CApplication.h"

#include <QApplication>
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

void CGuiInterface::callMainWindow(const char *method, QGenericArgument argument)
{
    CApplication *app = CApplication::instance();
    QWidget *window = app ? app->GetMainWindow() : nullptr;
    if (window == nullptr)
        return;
    if (!QMetaObject::invokeMethod(static_cast<QObject *>(window), method, Qt::DirectConnection, argument))
        qWarning("CGuiInterface: the main window has no %s", method);
}

void CGuiInterface::activateViewId(quint64 viewId)
{
    callMainWindow("activateViewId", Q_ARG(quint64, viewId));
}

void CGuiInterface::activateViewIndex(int index)
{
    callMainWindow("activateViewIndex", Q_ARG(int, index));
}

void CGuiInterface::refreshViewIcons()
{
    callMainWindow("refreshViewIcons");
}

bool CGuiInterface::showIntefaceScanDialog(bool show)
{
    if (!show)
        return false;
    if (m_interfaceScanDialogOpen)
        return true;
    QScopedValueRollback<bool> open(m_interfaceScanDialogOpen, true);
    emit scanInterfaces();
    return m_runner->runInterfaceScanDialog();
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

// The views' selection and the undo stack reach the main window's views once they exist.
void CGuiInterface::clearSelection(const CKey *) {}
void CGuiInterface::select(const CKey *, const CKey *, bool) {}
void CGuiInterface::select(const CKey *, const CKey **, int, bool) {}
void CGuiInterface::setFocusItem(const CKey *, const CKey *) {}
void CGuiInterface::onCanRedoChanged(bool) {}
void CGuiInterface::onCanUndoChanged(bool) {}
void CGuiInterface::onCleanChanged(bool) {}
void CGuiInterface::onIndexChanged(int) {}
void CGuiInterface::onRedoTextChanged(QString) {}
void CGuiInterface::onUndoTextChanged(QString) {}

} // namespace P7742::GUI
