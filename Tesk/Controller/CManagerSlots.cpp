#include "Controller/CManagerSlots.h"

#include "Controller/CDeviceManager.h"
#include "Controller/CController.h"
#include "Controller/CFirmwareCtrl.h"
#include "Controller/CFirmwareUpdateCtrl.h"
#include "Controller/CGroupManager.h"
#include "Controller/CHelpContentManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CProjectManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CResourceManager.h"
#include "Controller/CServiceFunctionsCtrl.h"
#include "Controller/CServicePortCtrl.h"
#include "Controller/CSnapshotManager.h"
#include "Controller/CSourceManager.h"
#include "Controller/CNeighborDetectionManager.h"
#include "Controller/CTarvexManager.h"
#include "Controller/CTemplatesManager.h"
#include "Controller/CViewManager.h"
#include "Controller/UndoManager/CUndoManager.h"

namespace P7742::Controller {

const char *managerSlotName(ManagerSlot slot)
{
    static constexpr const char *kNames[MS_Count] = {
        "project",     "device",         "remote",          "progress",          "source",
        "snapshot",    "group",          "resource",        "tarvex",            "templates",
        "view",        "undo",           "help",            "service port",      "firmware",
        "firmware update", "service functions", "system check",
    };
    return (slot >= 0 && slot < MS_Count) ? kNames[slot] : "?";
}

CManagerFactories CManagerFactories::standard()
{
    CManagerFactories f;
    f.factories[MS_Project] = [](CController *c) { return std::make_unique<CProjectManager>(c); };
    f.factories[MS_Device] = [](CController *c) { return std::make_unique<CDeviceManager>(c); };
    f.factories[MS_Remote] = [](CController *c) { return std::make_unique<CRemoteManager>(c); };
    f.factories[MS_Progress] = [](CController *c) { return std::make_unique<CProgressHandler>(c); };
    f.factories[MS_Source] = [](CController *c) { return std::make_unique<CSourceManager>(c); };
    f.factories[MS_Resource] = [](CController *c) { return std::make_unique<CResourceManager>(c); };
    f.factories[MS_Help] = [](CController *c) { return std::make_unique<CHelpContentManager>(c); };
    f.factories[MS_View] = [](CController *c) { return std::make_unique<CViewManager>(c); };
    f.factories[MS_Group] = [](CController *c) { return std::make_unique<CGroupManager>(c); };
    f.factories[MS_Snapshot] = [](CController *c) { return std::make_unique<CSnapshotManager>(c); };
    f.factories[MS_Tarvex] = [](CController *c) { return std::make_unique<CTarvexManager>(c); };
    f.factories[MS_Templates] = [](CController *c) { return std::make_unique<CTemplatesManager>(c); };
    f.factories[MS_Undo] = [](CController *c) { return std::make_unique<UndoManager::CUndoManager>(c); };
    f.factories[MS_ServicePort] = [](CController *) { return std::make_unique<CServicePortCtrl>(); };
    f.factories[MS_Firmware] = [](CController *c) { return std::make_unique<CFirmwareCtrl>(c); };
    f.factories[MS_FirmwareUpdate] = [](CController *c) { return std::make_unique<CFirmwareUpdateCtrl>(c); };
    f.factories[MS_ServiceFunctions] = [](CController *c) { return std::make_unique<CServiceFunctionsCtrl>(c); };
    // The running check: made by the controller's startSystemCheck, which keeps it and then
    // starts it.
    f.systemCheck = [](CController *c, const QVariantList &, SystemCheckAction action) -> std::unique_ptr<AControllerManager> {
        if (action == SCA_ArrayVerification)
            return std::make_unique<CNeighborDetectionManager>(c);
        return std::make_unique<CSystemCheckManager>(c);
    };
    return f;
}

} // namespace P7742::Controller
