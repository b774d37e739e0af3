// BenchLoopHook: the main loop's waits through the poll function of GLib's default context.
#include "BenchLoopHook.h"

#include <QAbstractEventDispatcher>

#include <dlfcn.h>

namespace sessionbench {

namespace {

// GLib is found where Qt's event dispatcher loaded it: the benchmark builds without its headers.
using DefaultContext = void *(*)();
using GetPoll = int (*(*)(void *))(void *, unsigned, int);
using SetPoll = void (*)(void *, int (*)(void *, unsigned, int));

BenchLoopHook *g_hook = nullptr;

template <typename Function>
Function glibFunction(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

BenchLoopHook::BenchLoopHook(std::function<void()> waits, std::function<void()> wakes)
    : m_waits(std::move(waits))
    , m_wakes(std::move(wakes))
{
    const auto defaultContext = glibFunction<DefaultContext>("g_main_context_default");
    const auto getPoll = glibFunction<GetPoll>("g_main_context_get_poll_func");
    const auto setPoll = glibFunction<SetPoll>("g_main_context_set_poll_func");
    if (g_hook != nullptr) {
        m_error = QStringLiteral("another hook is on the main loop");
        return;
    }
    // GLib's functions are there whenever Qt links GLib, also when its dispatcher runs without
    // (QT_NO_GLIB): a hook on a context that no loop runs would see no turn at all.
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr || !dispatcher->inherits("QEventDispatcherGlib")) {
        m_error = QStringLiteral("the main loop does not run on GLib (Qt's event dispatcher runs without it, as with QT_NO_GLIB)");
        return;
    }
    if (defaultContext == nullptr || getPoll == nullptr || setPoll == nullptr) {
        m_error = QStringLiteral("GLib's main context functions are not in the process");
        return;
    }
    m_context = defaultContext();
    m_previous = getPoll(m_context);
    if (m_previous == nullptr) {
        m_error = QStringLiteral("GLib's default main context has no poll function");
        return;
    }
    g_hook = this;
    setPoll(m_context, &BenchLoopHook::poll);
}

BenchLoopHook::~BenchLoopHook()
{
    if (g_hook != this)
        return;
    glibFunction<SetPoll>("g_main_context_set_poll_func")(m_context, m_previous);
    g_hook = nullptr;
}

int BenchLoopHook::poll(void *fds, unsigned count, int timeoutMs)
{
    BenchLoopHook *hook = g_hook;
    hook->m_waits();
    const int ready = hook->m_previous(fds, count, timeoutMs);
    hook->m_wakes();
    return ready;
}

} // namespace sessionbench
