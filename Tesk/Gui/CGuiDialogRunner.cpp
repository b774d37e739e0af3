#include "Gui/CGuiDialogRunner.h"

#include "Controller/CController.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Dialogs/CDeviceConflictDialog.h"
#include "Gui/Dialogs/CInterfaceScanDialog.h"
#include "Gui/Dialogs/CUnknownTypeDialog.h"

#include <QCoreApplication>
#include <QVariant>

namespace P7742::GUI {

using Controller::AGuiInterface;

CGuiDialogRunner::CGuiDialogRunner(CGuiInterface *gui, QWidget *parent)
    : m_gui(gui)
    , m_parent(parent)
{
}

// A dialog still open (a nested run cut short by the window's end) goes with the runner.
CGuiDialogRunner::~CGuiDialogRunner() = default;

void CGuiDialogRunner::ensureConflictDialog()
{
    if (!m_conflict)
        m_conflict = std::make_unique<Dialogs::DeviceConflictDialog::CDeviceConflictDialog>(m_parent.data());
}

void CGuiDialogRunner::addConflictedDevice(int kind, quint16 deviceId, int count)
{
    ensureConflictDialog();
    m_conflict->addConflictedDevice(kind, deviceId, count);
}

void CGuiDialogRunner::removeConflictedDevice(int kind, quint16 deviceId, int count)
{
    if (m_conflict)
        m_conflict->removeConflictedDevice(kind, deviceId, count);
}

void CGuiDialogRunner::runDeviceConflictDialog()
{
    ensureConflictDialog();
    Dialogs::DeviceConflictDialog::CDeviceConflictDialog *dialog = m_conflict.get();
    const QMetaObject::Connection connections[] = {
        connect(dialog, &Dialogs::DeviceConflictDialog::CDeviceConflictDialog::quit, m_gui, &AGuiInterface::deviceConflictQuit),
        connect(dialog, &Dialogs::CDialog::helpRequested, m_gui, &AGuiInterface::emitHelpRequest),
        connect(dialog, &Dialogs::DeviceConflictDialog::CDeviceConflictDialog::requestOffline, this,
                &CGuiDialogRunner::onDeviceConflictDialogRequestOffline),
    };
    dialog->exec();
    for (const QMetaObject::Connection &c : connections)
        disconnect(c);
    m_conflict.reset();
}

void CGuiDialogRunner::runUnknownTypeDialog(quint16 deviceId, int unknownType)
{
    m_unknownType = std::make_unique<Dialogs::DeviceConflictDialog::CUnknownTypeDialog>(deviceId, unknownType, m_parent.data());
    Dialogs::DeviceConflictDialog::CUnknownTypeDialog *dialog = m_unknownType.get();
    connect(dialog, &Dialogs::DeviceConflictDialog::CUnknownTypeDialog::requestVersionUpdate, this,
            &CGuiDialogRunner::onUnknownTypeDialogRequestUpdate);
    connect(dialog, &Dialogs::DeviceConflictDialog::CUnknownTypeDialog::quit, m_gui, &AGuiInterface::deviceConflictQuit);
    connect(dialog, &Dialogs::DeviceConflictDialog::CUnknownTypeDialog::requestOffline, this,
            &CGuiDialogRunner::onUnknownTypeDialogRequestOffline);
    dialog->exec();
    dialog->disconnect(this);
    dialog->disconnect(m_gui);
    m_unknownType.reset();
}

bool CGuiDialogRunner::runInterfaceScanDialog(const std::function<void()> &startScan)
{
    m_interfaceScan = std::make_unique<Dialogs::CInterfaceScanDialog>(m_parent.data());
    Dialogs::CInterfaceScanDialog *dialog = m_interfaceScan.get();
    connect(m_gui, &AGuiInterface::interfaceScanFinished, dialog, &Dialogs::CInterfaceScanDialog::onScanInterfacesFinished);
    connect(dialog, &Dialogs::CDialog::helpRequested, m_gui, &AGuiInterface::emitHelpRequest);
    startScan();
    bool answer = false;
    for (;;) {
        const int result = dialog->exec();
        const auto button = dialog->endingButton();
        if (button == CMessageBox::Quit) {
            QCoreApplication::quit();
            answer = true;
            break;
        }
        if (button == CMessageBox::Discard) {
            Controller::CController *controller = m_gui->controller();
            if (controller && controller->isPasswordProtectionActive(true, QVariant()))
                continue;
            answer = false;
            break;
        }
        if (result == QDialog::Accepted) {
            answer = true;
            break;
        }
    }
    m_interfaceScan.reset();
    return answer;
}

void CGuiDialogRunner::onDeviceConflictDialogRequestOffline(bool)
{
    emit m_gui->requestAppOnlineModeChange(AOOM_Offline);
    if (m_conflict)
        m_conflict->accept();
}

void CGuiDialogRunner::onUnknownTypeDialogRequestOffline(bool)
{
    emit m_gui->requestAppOnlineModeChange(AOOM_Offline);
    if (m_unknownType)
        m_unknownType->accept();
}

void CGuiDialogRunner::onUnknownTypeDialogRequestUpdate(bool)
{
    if (m_unknownType)
        m_unknownType->accept();
    emit m_gui->webSearchFirmwareChanged(TID_FirmwareFiles, true);
    emit m_gui->webSearchAll();
}

} // namespace P7742::GUI
