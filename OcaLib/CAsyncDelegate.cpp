#include "CAsyncDelegate.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace quorvel::RemLib::OcaLib::Proxy {

namespace {

// The live delegates by ticket. Tickets are never reused.
class Registry : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    quintptr add(CAsyncDelegate *delegate)
    {
        QMutexLocker lock(&m_mutex);
        const quintptr ticket = ++m_lastTicket;
        m_live.insert(ticket, delegate);
        return ticket;
    }
    void remove(quintptr ticket)
    {
        QMutexLocker lock(&m_mutex);
        m_live.remove(ticket);
    }
    // On the OCA thread: the emission runs under the mutex, so the delegate cannot die in it.
    void CommandCallback(unsigned int handle, void *context) override
    {
        QMutexLocker lock(&m_mutex);
        CAsyncDelegate *delegate = m_live.value(reinterpret_cast<quintptr>(context));
        if (delegate != nullptr) {
            delegate->CommandCallback(handle, nullptr);
        }
    }

private:
    QMutex m_mutex;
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
{
}

CAsyncDelegate::~CAsyncDelegate()
{
    registry().remove(m_ticket);
}

void CAsyncDelegate::CommandCallback(unsigned int handle, void *)
{
    emit commandCallBack(handle);
}

OcaCommandHandlerController::IAsyncDelegate &CAsyncDelegate::delegate()
{
    return registry();
}

} // namespace quorvel::RemLib::OcaLib::Proxy
