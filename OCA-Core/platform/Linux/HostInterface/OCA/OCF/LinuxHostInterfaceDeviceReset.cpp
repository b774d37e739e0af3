#include "HostInterfaceDeviceReset.h"

#include "OcfLog.h"

#include <cerrno>
#include <csignal>
#include <mutex>

namespace {
struct ResetHook
{
    std::mutex mutex;
    SoftResetHook hook = nullptr;
    void *context = nullptr;
};

ResetHook &resetHook()
{
    static ResetHook instance;
    return instance;
}
} // namespace

void SetSoftResetHook(SoftResetHook hook, void *context)
{
    ResetHook &instance = resetHook();
    std::lock_guard<std::mutex> lock(instance.mutex);
    instance.hook = hook;
    instance.context = context;
}

void SoftReset()
{
    SoftResetHook hook = nullptr;
    void *context = nullptr;
    {
        ResetHook &instance = resetHook();
        std::lock_guard<std::mutex> lock(instance.mutex);
        hook = instance.hook;
        context = instance.context;
    }
    if (hook != nullptr) {
        hook(context);
        return;
    }
    if (std::raise(SIGTERM) != 0) {
        OCA_LOG_ERROR("Raising the SIGTERM signal failed, errorcode=%d", errno);
    }
}

void MarkUpgradeOnReset(bool)
{
    OCA_LOG_WARNING("%s", "Upgrade is not supported on this platform");
}
