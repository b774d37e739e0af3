// The registry of the method entries that only read, and the thread's read-only scope.
#include "OcaMethodTable.h"

#include <mutex>
#include <set>

namespace {
thread_local OcaReadOnlyScope *t_scope = nullptr;

struct Readers
{
    std::mutex mutex;
    std::set<OcaMethodDetail::AnyHandler> handlers;
};

// Built on first use: entries register while the libraries load, in no set order.
Readers &TheReaders()
{
    static Readers readers;
    return readers;
}
} // namespace

OcaReadOnlyScope::OcaReadOnlyScope()
    : m_outer(t_scope)
{
    t_scope = this;
}

OcaReadOnlyScope::~OcaReadOnlyScope()
{
    t_scope = m_outer;
}

OcaReadOnlyScope *OcaReadOnlyScope::Current()
{
    return t_scope;
}

bool OcaMethodDetail::RegisterReader(AnyHandler handler)
{
    Readers &readers = TheReaders();
    std::lock_guard<std::mutex> guard(readers.mutex);
    readers.handlers.insert(handler);
    return true;
}

bool OcaMethodDetail::IsReader(AnyHandler handler)
{
    Readers &readers = TheReaders();
    std::lock_guard<std::mutex> guard(readers.mutex);
    return readers.handlers.count(handler) != 0;
}
