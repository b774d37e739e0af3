#include "ScriptedOcaDevice.h"

#include <algorithm>

void ScriptedOcaDevice::Script(std::uint32_t targetONo, OcaMethodID const &methodID,
                               Reply const &answer)
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    m_answers[Key(targetONo, methodID.GetDefLevel(), methodID.GetIndex())] = answer;
}

std::vector<ScriptedOcaDevice::Command> ScriptedOcaDevice::Commands() const
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    return m_commands;
}

OcaStatus ScriptedOcaDevice::SendCommand(bool responseRequired, unsigned short sessionID,
                                         unsigned int handle, unsigned int targetONo,
                                         OcaMethodID const &methodID,
                                         OcaMessageParameters const &parameters)
{
    const OcaStatus status = FakeOcaNetwork::SendCommand(responseRequired, sessionID, handle,
                                                         targetONo, methodID, parameters);
    if (status != OCASTATUS_OK) {
        return status;
    }
    Reply answer;
    answer.silent = true;
    {
        std::lock_guard<std::mutex> lock(m_scriptMutex);
        m_commands.push_back(Command { targetONo, methodID.GetDefLevel(), methodID.GetIndex(),
                                       parameters.GetParameterCount(),
                                       std::vector<unsigned char>(parameters.GetBuffer(),
                                                                  parameters.GetBuffer() +
                                                                      parameters.GetLength()),
                                       handle, responseRequired, sessionID });
        auto found = m_answers.find(Key(targetONo, methodID.GetDefLevel(), methodID.GetIndex()));
        if (found != m_answers.end()) {
            answer = found->second;
        }
        if (responseRequired && !answer.silent) {
            m_queued.push_back(Queued { sessionID, handle, answer, m_commands.size() - 1 });
            auto const waiting = std::count_if(m_queued.begin(), m_queued.end(),
                                               [&](Queued const &q) { return q.sessionID == sessionID; });
            m_maxWaitingPerSession = std::max(m_maxWaitingPerSession, std::size_t(waiting));
        }
    }
    return OCASTATUS_OK;
}

std::size_t ScriptedOcaDevice::MaxWaitingPerSession() const
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    return m_maxWaitingPerSession;
}

void ScriptedOcaDevice::Hold()
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    m_held = true;
}

void ScriptedOcaDevice::Release()
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    m_held = false;
}

std::vector<ScriptedOcaDevice::Command> ScriptedOcaDevice::Waiting() const
{
    std::lock_guard<std::mutex> lock(m_scriptMutex);
    std::vector<Command> waiting;
    for (Queued const &entry : m_queued) {
        waiting.push_back(m_commands[entry.command]);
    }
    return waiting;
}

void ScriptedOcaDevice::HandleSelectables(OcfSelectableSet const &readSet,
                                          OcfSelectableSet const &writeSet,
                                          OcfSelectableSet const &exceptionSet)
{
    std::vector<Queued> queued;
    {
        std::lock_guard<std::mutex> lock(m_scriptMutex);
        if (!m_held) {
            queued.swap(m_queued);
        }
    }
    for (Queued const &entry : queued) {
        ScriptRawResponse(entry.sessionID, entry.handle, entry.reply.status,
                          entry.reply.countAndBytes);
    }
    FakeOcaNetwork::HandleSelectables(readSet, writeSet, exceptionSet);
}
