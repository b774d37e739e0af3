#pragma once

// The controller's managers as one table: which slot each has, the order in which the
// controller creates them and the orders of its data and mode notifications, and the
// factories that fill the slots. A slot without a factory stays empty: the notifications
// skip it and its accessor answers null.

#include "Controller/SystemCheckAction.h"

#include <QObject>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>

namespace P7742::Controller {

class AControllerManager;
class CController;

// In creation order (the start-up list), then the running system check.
enum ManagerSlot : int {
    MS_Project,
    MS_Device,
    MS_Remote,
    MS_Progress,
    MS_Source,
    MS_Snapshot,
    MS_Group,
    MS_Resource,
    MS_Tarvex,
    MS_Templates,
    MS_View,
    MS_Undo,
    MS_Help,
    MS_ServicePort,
    MS_Firmware,
    MS_FirmwareUpdate,
    MS_ServiceFunctions,
    MS_SystemCheck, // the running check; created by startSystemCheck, not at start
    MS_Count
};

// The slots that hear the data notifications, in order; the controller's own hook and the
// GUI facade follow.
inline constexpr std::array<ManagerSlot, 12> kDataNotificationOrder = {
    MS_Device, MS_Group,       MS_Project,  MS_Remote,   MS_Progress, MS_Source,
    MS_Snapshot, MS_SystemCheck, MS_Tarvex, MS_Resource, MS_View,     MS_Help,
};

// The slots that hear the mode notifications, in order, after the GUI facade.
inline constexpr std::array<ManagerSlot, 12> kModeNotificationOrder = {
    MS_Device, MS_Group,       MS_Project,  MS_Remote, MS_Progress, MS_Source,
    MS_Snapshot, MS_SystemCheck, MS_Resource, MS_Tarvex, MS_View,   MS_Help,
};

// The slots created at start, in order.
inline constexpr int kCreatedSlotCount = MS_SystemCheck;

// Short name of a slot, for messages.
const char *managerSlotName(ManagerSlot slot);

// Makes the object of a slot for the controller. Slots that hear notifications must make an
// AControllerManager.
using ManagerFactory = std::function<std::unique_ptr<QObject>(CController *controller)>;
// Makes the manager of a system check for the channels (device-channel key texts, or
// source-group ids for an array verification). The controller keeps it as the running check,
// then starts it (CSystemCheckManager::startSystemCheck) so that it hears its own writes.
using SystemCheckFactory = std::function<std::unique_ptr<AControllerManager>(
    CController *controller, const QVariantList &channels, SystemCheckAction action)>;

struct CManagerFactories
{
    std::array<ManagerFactory, MS_Count> factories;
    SystemCheckFactory systemCheck;

    // The application's managers: the slots whose classes exist.
    static CManagerFactories standard();
};

} // namespace P7742::Controller
