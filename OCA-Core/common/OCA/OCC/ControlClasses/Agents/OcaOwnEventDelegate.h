#pragma once

#include "OcaAgent.h"
#include "OcfHostInterface.h"

// The one receiver of an agent's own event 3.1 (observation, ramp end, grouper status). The
// caller holds its object mutex around Add, Remove and Get and hands in the source to log from.
class OcaOwnEventDelegate
{
public:
    // An agent's AddEventSubscription and RemoveEventSubscription: level 3 here under the
    // agent's mutex, other levels to OcaAgent.
    bool AddFor(OcaAgent &agent, OcaEventID const &eventID, OcaRoot::IEventDelegate &eventDelegate,
                OcaLogSource const &source)
    {
        if (eventID.GetDefLevel() != 3) {
            return agent.OcaAgent::AddEventSubscription(eventID, eventDelegate);
        }
        agent.TakeMutex();
        bool const added = Add(eventID, eventDelegate, source);
        agent.ReleaseMutex();
        return added;
    }
    void RemoveFor(OcaAgent &agent, OcaEventID const &eventID, OcaLogSource const &source)
    {
        if (eventID.GetDefLevel() != 3) {
            agent.OcaAgent::RemoveEventSubscription(eventID);
            return;
        }
        agent.TakeMutex();
        Remove(eventID, source);
        agent.ReleaseMutex();
    }

    bool Add(OcaEventID const &eventID, OcaRoot::IEventDelegate &eventDelegate,
             OcaLogSource const &source)
    {
        if (eventID.GetIndex() != 1) {
            Warn(source, "Invalid event id");
            return false;
        }
        if (m_delegate != nullptr) {
            Warn(source, "Trying to subscribe event delegate when already subscribed");
            return false;
        }
        m_delegate = &eventDelegate;
        return true;
    }
    void Remove(OcaEventID const &eventID, OcaLogSource const &source)
    {
        if (eventID.GetIndex() == 1) {
            m_delegate = nullptr;
        } else {
            Warn(source, "Invalid event id");
        }
    }
    OcaRoot::IEventDelegate *Get() const { return m_delegate; }
    void Clear() { m_delegate = nullptr; }

private:
    static void Warn(OcaLogSource const &source, char const *text)
    {
        OcfHostInterface::GetLogger()->LogMessage(IOcfLog::LevelWarning, "Warning:", source.file,
                                                  source.line, "%s", text);
    }

    OcaRoot::IEventDelegate *m_delegate = nullptr;
};
