#pragma once

#include "OcaRoot.h"
#include "OcfHostInterface.h"

// The one receiver of an agent's own event 3.1 (observation, ramp end, grouper status). The
// caller holds its object mutex around every call and hands in the source to log from.
class OcaOwnEventDelegate
{
public:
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
