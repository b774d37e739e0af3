#include "CAsyncDelegate.h"

#include <QHash>

#include <mutex>

namespace quorvel::RemLib::OcaLib::Proxy {

namespace {

// The live delegates by ticket. Tickets are never reused.
class Registry : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    quintptr add(CAsyncDelegate *delegate)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const quintptr ticket = ++m_lastTicket;
        m_live.insert(ticket, delegate);
        return ticket;
    }
    void remove(quintptr ticket)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_live.remove(ticket);
    }
    void sync() { std::lock_guard<std::mutex> lock(m_mutex); }
    // On the OCA thread: the emission runs under the mutex, so the delegate cannot die in it.
    void CommandCallback(unsigned int handle, void *context) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CAsyncDelegate *delegate = m_live.value(reinterpret_cast<quintptr>(context));
        if (delegate != nullptr) {
            delegate->CommandCallback(handle, nullptr);
        }
    }

private:
    // A standard mutex: the thread checker sees it.
    std::mutex m_mutex;
    quintptr m_lastTicket = 0;
    QHash<quintptr, CAsyncDelegate *> m_live;
};

// Lives until the process ends, after every OCA thread has been joined.
Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

} // namespace

CAsyncDelegate::CAsyncDelegate()
    : m_ticket(registry().add(this))
{ }

CAsyncDelegate::~CAsyncDelegate()
{
    registry().remove(m_ticket);
}

void CAsyncDelegate::CommandCallback(unsigned int handle, void *)
{
    emit commandCallBack(handle);
}

void CAsyncDelegate::syncWithCallbacks()
{
    registry().sync();
}

OcaCommandHandlerController::IAsyncDelegate &CAsyncDelegate::delegate()
{
    return registry();
}

} // namespace quorvel::RemLib::OcaLib::Proxy
