#include "FakeCanInterface.h"

#include "dataTypes/CMemoryException.h"

namespace quorvel::Carnit::Test {

FakeCanInterface::FakeCanInterface(const QString &uniqueName, std::shared_ptr<FakeState> state)
    : m_state(std::move(state))
{
    m_commonInfo.setUniqueName(uniqueName);
    m_commonInfo.setType(type());
}

CCanInterface *FakeCanInterface::copy()
{
    if (m_state->throwOnCopy)
        throw CoreLib::CMemoryException();
    auto *other = new FakeCanInterface(m_commonInfo.uniqueName(), m_state);
    other->m_commonInfo = m_commonInfo;
    other->m_spyHandler = m_spyHandler;
    return other;
}

int FakeCanInterface::reset(ESendIfcErrorNoComConnection)
{
    ++m_state->resets;
    return m_state->resetResult;
}

int FakeCanInterface::open()
{
    if (m_open)
        return AlreadyOpened;
    if (m_state->openResult != 0)
        return m_state->openResult;
    m_open = true;
    ++m_state->opens;
    return OK;
}

int FakeCanInterface::close()
{
    if (m_open)
        ++m_state->closes;
    m_open = false;
    return OK;
}

int FakeCanInterface::read(CCanMessage &message)
{
    if (!m_open)
        return NotOpened;
    if (m_state->readResult != 0)
        return m_state->readResult;
    if (m_state->rx.empty())
        return ReceiveQueueEmpty;
    message = m_state->rx.front();
    m_state->rx.pop_front();
    return OK;
}

int FakeCanInterface::write(const CCanMessage &message)
{
    if (!m_open)
        return NotOpened;
    if (m_state->writeResult != 0)
        return m_state->writeResult;
    m_state->written.append(message);
    return OK;
}

int FakeCanInterface::busload(int &percent)
{
    if (m_state->busloadResult == 0)
        percent = m_state->busloadPercent;
    return m_state->busloadResult;
}

QString FakeCanInterface::errorCodeToString(int code)
{
    return code == 150 ? QStringLiteral("Fake open failure") : commonErrorCodeToString(code);
}

QString FakeCanInterface::interfaceErrorToString(int code)
{
    return code == 1 ? QStringLiteral("Fake lost") : QString();
}

} // namespace quorvel::Carnit::Test
