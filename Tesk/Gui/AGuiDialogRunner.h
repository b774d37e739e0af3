#pragma once

// AGuiDialogRunner: runs the three dialogs of the GUI facade (device conflicts, unknown
// device or loudspeaker type, waiting for interfaces when going Online). The facade calls it
// at the moments its rules name; the main window installs the runner with the real dialogs.
// CHeadlessDialogRunner, the default, shows nothing.

#include <QString>
#include <QStringList>

namespace P7742::GUI {

class AGuiDialogRunner
{
public:
    virtual ~AGuiDialogRunner() = default;

    // Runs the device-conflict dialog modally until it closes.
    virtual void runDeviceConflictDialog() = 0;
    // Adds (removes) count to (from) the device's row of the kind in the device-conflict
    // dialog, which is created when needed (removing from no dialog does nothing); count is
    // above 0. Called also while the dialog runs.
    virtual void addConflictedDevice(int kind, quint16 deviceId, int count) = 0;
    virtual void removeConflictedDevice(int kind, quint16 deviceId, int count) = 0;
    // Runs the unknown-type dialog for the device modally until it closes.
    virtual void runUnknownTypeDialog(quint16 deviceId, int unknownType) = 0;
    // Waits for a usable interface: true to go on Online, false to stay Offline.
    virtual bool runInterfaceScanDialog() = 0;
};

// Without a main window: the interface wait answers false (stay Offline), the other two
// record what they were asked to show.
class CHeadlessDialogRunner : public AGuiDialogRunner
{
public:
    void runDeviceConflictDialog() override;
    void addConflictedDevice(int kind, quint16 deviceId, int count) override;
    void removeConflictedDevice(int kind, quint16 deviceId, int count) override;
    void runUnknownTypeDialog(quint16 deviceId, int unknownType) override;
    bool runInterfaceScanDialog() override;

    // "deviceConflict", "addConflict <kind> <device> <count>", "removeConflict <kind> <device>
    // <count>" and "unknownType <device> <type>", in order.
    QStringList shown;
};

} // namespace P7742::GUI
