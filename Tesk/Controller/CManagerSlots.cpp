#include "Controller/CManagerSlots.h"

#include "Controller/CProjectManager.h"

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
    return f;
}

} // namespace P7742::Controller
