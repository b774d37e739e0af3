#pragma once

// CGuiDialogRunner: the facade's three dialogs with windows, each with the main window as
// parent: device conflicts, unknown device or loudspeaker type, and the wait for the
// interfaces when going Online. The main window installs it in the facade.

#include "Gui/AGuiDialogRunner.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace P7742::GUI {

class CGuiInterface;

namespace Dialogs {
namespace DeviceConflictDialog {
class CDeviceConflictDialog;
class CUnknownTypeDialog;
} // namespace DeviceConflictDialog
class CInterfaceScanDialog;
} // namespace Dialogs

class CGuiDialogRunner : public QObject, public AGuiDialogRunner
{
    Q_OBJECT

public:
    // Neither is owned; parent is the dialogs' parent widget (may be null).
    CGuiDialogRunner(CGuiInterface *gui, QWidget *parent);
    ~CGuiDialogRunner() override;

    void addConflictedDevice(int kind, quint16 deviceId, int count) override;
    void removeConflictedDevice(int kind, quint16 deviceId, int count) override;
    void runDeviceConflictDialog() override;
    void runUnknownTypeDialog(quint16 deviceId, int unknownType) override;
    // Runs the dialog until Quit (the application quits: true), "Configuration" that the
    // project password no longer blocks (false) or the interfaces are ready (true).
    bool runInterfaceScanDialog(const std::function<void()> &startScan) override;

    // The open dialogs; null when none.
    Dialogs::DeviceConflictDialog::CDeviceConflictDialog *deviceConflictDialog() const { return m_conflict.get(); }
    Dialogs::DeviceConflictDialog::CUnknownTypeDialog *unknownTypeDialog() const { return m_unknownType.get(); }
    Dialogs::CInterfaceScanDialog *interfaceScanDialog() const { return m_interfaceScan.get(); }

protected slots:
    // Offline, then the dialog is accepted.
    void onDeviceConflictDialogRequestOffline(bool offline);
    void onUnknownTypeDialogRequestOffline(bool offline);
    // The dialog is accepted, then an update check of application and firmware starts.
    void onUnknownTypeDialogRequestUpdate(bool update);

private:
    void ensureConflictDialog();

    CGuiInterface *m_gui;
    QPointer<QWidget> m_parent;
    std::unique_ptr<Dialogs::DeviceConflictDialog::CDeviceConflictDialog> m_conflict;
    std::unique_ptr<Dialogs::DeviceConflictDialog::CUnknownTypeDialog> m_unknownType;
    std::unique_ptr<Dialogs::CInterfaceScanDialog> m_interfaceScan;
};

} // namespace P7742::GUI
