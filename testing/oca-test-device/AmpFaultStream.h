#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

class IOcp1Socket;

// Object faults of a simulated amplifier, applied to the OCP.1 stream of each connection:
// a command to an object with a status fault never reaches it and is answered with that status
// (with writesOnly, only its value writes: reads and subscriptions are answered as ever);
// the answer to a command to a garbled object carries a stray output parameter. Commands are
// seen whole PDU by PDU (a PDU that does not arrive within about a second, or that is larger
// than what the stack reads at once, passes unchanged).
class AmpFaultStream
{
public:
    // The faults, shared by every connection of the process.
    static void setStatus(std::uint32_t objectNumber, std::uint8_t status, bool writesOnly = false);
    // The value writes (the class's own setter: method index 2 at tree level 4 or deeper, as
    // SetGain, SetPosition, SetSetting) to the object that its status fault answered since it
    // was set.
    static int refusedWrites(std::uint32_t objectNumber);
    static void setGarbled(std::uint32_t objectNumber);
    static void clearAll();

    // In place of the socket's Receive and Send.
    int receive(IOcp1Socket &socket, void *buffer, int size);
    int send(IOcp1Socket &socket, const void *data, int length);

private:
    // Rewrites the commands of the whole PDUs in buffer.
    void markCommands(unsigned char *buffer, int length);
    // The response PDU with the faults applied in out; false when nothing changed.
    bool rewriteResponses(const unsigned char *bytes, int length, std::vector<unsigned char> &out);

    std::uint32_t m_pduLeft = 0; // bytes of a PDU passed unchanged
    std::vector<unsigned char> m_peeked;
    std::mutex m_mutex; // guards the handles
    std::map<std::uint32_t, std::uint8_t> m_statusHandles;
    std::set<std::uint32_t> m_garbledHandles;
};
