#pragma once

#include "FakeOcaNetwork.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

// A remote device behind the fake network, answering each command from a table keyed by
// (target, level, index): a status and the parameter count with raw bytes, or no answer.
// Records every command: target, method and the marshalled parameters.
class ScriptedOcaDevice : public FakeOcaNetwork
{
public:
    struct Reply
    {
        OcaStatus status = OCASTATUS_OK;
        // Count byte, then the parameter bytes.
        std::vector<unsigned char> countAndBytes { 0 };
        bool silent = false;
    };
    struct Command
    {
        std::uint32_t targetONo;
        std::uint16_t level;
        std::uint16_t index;
        unsigned char count;
        std::vector<unsigned char> bytes;
        unsigned int handle = 0;
        bool responseRequired = true;
        std::uint16_t sessionID = 0;
    };

    using FakeOcaNetwork::FakeOcaNetwork;

    void Script(std::uint32_t targetONo, OcaMethodID const &methodID, Reply const &answer);
    std::vector<Command> Commands() const;
    // The most commands of one session that waited for their answer at the same time.
    std::size_t MaxWaitingPerSession() const;
    // While held, every answer waits until Release; then they go out in order on the next pass.
    void Hold();
    void Release();
    // The commands whose answer is waiting now.
    std::vector<Command> Waiting() const;

    OcaStatus SendCommand(bool responseRequired, unsigned short sessionID, unsigned int handle,
                          unsigned int targetONo, OcaMethodID const &methodID,
                          OcaMessageParameters const &parameters) override;
    // Answers go out on the next pass of the OCA loop, as from a real peer.
    void HandleSelectables(OcfSelectableSet const &readSet, OcfSelectableSet const &writeSet,
                           OcfSelectableSet const &exceptionSet) override;

private:
    struct Queued
    {
        std::uint16_t sessionID;
        unsigned int handle;
        Reply reply;
        std::size_t command;
    };
    std::vector<Queued> m_queued;
    bool m_held = false;
    using Key = std::tuple<std::uint32_t, std::uint16_t, std::uint16_t>;
    mutable std::mutex m_scriptMutex;
    std::map<Key, Reply> m_answers;
    std::vector<Command> m_commands;
    std::size_t m_maxWaitingPerSession = 0;
};
