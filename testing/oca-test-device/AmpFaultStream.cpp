#include "AmpFaultStream.h"

#include "IOcp1Socket.h"

#include <QtEndian>

#include <cstring>
#include <mutex>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <time.h>

namespace {
constexpr unsigned char Sync = 0x3B;
constexpr std::uint32_t HeaderSize = 10; // sync, version, PDU size, type, message count
constexpr unsigned char Command = 0;
constexpr unsigned char CommandResponseRequired = 1;
constexpr unsigned char Response = 3;
// No object has this number: the command is answered "bad ONo", then given the fault's status.
constexpr std::uint32_t NoObject = 0xFFFFFFFE;
// The stray output parameter of a garbled answer (an OcaUint16).
constexpr unsigned char Stray[] = { 0xBE, 0xEF };

// A status fault: the status, and whether only the value writes get it.
struct StatusFault
{
    std::uint8_t status = 0;
    bool writesOnly = false;
};

std::mutex g_mutex;
std::map<std::uint32_t, StatusFault> g_status;
std::map<std::uint32_t, int> g_refusedWrites;
std::set<std::uint32_t> g_garbled;

std::uint32_t read32(const unsigned char *at)
{
    return qFromBigEndian<quint32>(at);
}

void write32(unsigned char *at, std::uint32_t value)
{
    qToBigEndian<quint32>(value, at);
}

std::uint16_t read16(const unsigned char *at)
{
    return qFromBigEndian<quint16>(at);
}

// The whole length of the PDU at data (sync included), 0 when the header is not there yet.
std::uint32_t pduLength(const unsigned char *data, std::uint32_t available)
{
    return available < HeaderSize ? 0 : 1 + read32(data + 3);
}

bool anyFault()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return !g_status.empty() || !g_garbled.empty();
}

std::int64_t nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
} // namespace

void AmpFaultStream::setStatus(std::uint32_t objectNumber, std::uint8_t status, bool writesOnly)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_status[objectNumber] = StatusFault { status, writesOnly };
    g_refusedWrites[objectNumber] = 0;
}

int AmpFaultStream::refusedWrites(std::uint32_t objectNumber)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    const auto found = g_refusedWrites.find(objectNumber);
    return found != g_refusedWrites.end() ? found->second : 0;
}

void AmpFaultStream::setGarbled(std::uint32_t objectNumber)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_garbled.insert(objectNumber);
}

void AmpFaultStream::clearAll()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_status.clear();
    g_garbled.clear();
    g_refusedWrites.clear();
}

int AmpFaultStream::receive(IOcp1Socket &socket, void *buffer, int size)
{
    if (m_pduLeft > 0 || size <= 0) {
        const int received =
            socket.Receive(buffer, int(std::min<std::uint32_t>(m_pduLeft, std::uint32_t(size))));
        if (received > 0)
            m_pduLeft -= std::uint32_t(received);
        return received;
    }
    // At a PDU boundary: the PDUs that are whole in the stream and fit are taken at once.
    std::vector<unsigned char> &peeked = m_peeked;
    peeked.resize(std::size_t(size));
    const int descriptor = socket.GetDescriptor();
    const std::int64_t deadline = nowMs() + 1000;
    int available = 0;
    std::uint32_t whole = 0;
    for (;;) {
        available = int(::recv(descriptor, peeked.data(), peeked.size(), MSG_PEEK | MSG_DONTWAIT));
        if (available <= 0)
            return socket.Receive(buffer, size); // closed or failed: the stack sees it
        if (peeked[0] != Sync) {
            // Not at a PDU: up to the next sync byte passes (the stack looks for it too).
            const void *sync = std::memchr(peeked.data() + 1, Sync, std::size_t(available - 1));
            const int skip = sync != nullptr
                ? int(static_cast<const unsigned char *>(sync) - peeked.data())
                : available;
            return socket.Receive(buffer, skip);
        }
        whole = 0;
        for (;;) {
            const std::uint32_t length =
                pduLength(peeked.data() + whole, std::uint32_t(available) - whole);
            if (length == 0 || whole + length > std::uint32_t(available))
                break;
            whole += length;
            if (whole == std::uint32_t(available) || peeked[whole] != Sync)
                break;
        }
        const std::uint32_t first = pduLength(peeked.data(), std::uint32_t(available));
        if (whole > 0 || (first > 0 && first > std::uint32_t(size)) || nowMs() >= deadline)
            break;
        pollfd entry { descriptor, POLLIN, 0 };
        ::poll(&entry, 1, 50);
    }
    if (whole == 0) {
        // Larger than a read or never whole: passes unchanged.
        const int received = socket.Receive(buffer, available);
        const std::uint32_t first = pduLength(peeked.data(), std::uint32_t(available));
        if (received > 0 && first > std::uint32_t(received))
            m_pduLeft = first - std::uint32_t(received);
        return received;
    }
    const int received = socket.Receive(buffer, int(whole));
    if (received > 0 && std::uint32_t(received) == whole && anyFault())
        markCommands(static_cast<unsigned char *>(buffer), received);
    else if (received > 0 && std::uint32_t(received) < whole)
        m_pduLeft = whole - std::uint32_t(received); // cannot happen after a peek; stay in step
    return received;
}

void AmpFaultStream::markCommands(unsigned char *buffer, int length)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    std::uint32_t at = 0;
    while (at + HeaderSize <= std::uint32_t(length)) {
        const std::uint32_t pduEnd = at + pduLength(buffer + at, std::uint32_t(length) - at);
        const unsigned char type = buffer[at + 7];
        std::uint16_t count = read16(buffer + at + 8);
        std::uint32_t message = at + HeaderSize;
        // A command: size, handle, target ONo, method ID, parameters.
        while ((type == Command || type == CommandResponseRequired) && count-- > 0 &&
               message + 12 <= pduEnd) {
            const std::uint32_t messageSize = read32(buffer + message);
            const std::uint32_t handle = read32(buffer + message + 4);
            const std::uint32_t target = read32(buffer + message + 8);
            const auto status = g_status.find(target);
            // The method ID follows the target: tree level, then index.
            const bool valueWrite = message + 16 <= pduEnd && read16(buffer + message + 12) >= 4 &&
                read16(buffer + message + 14) == 2;
            if (status != g_status.end() && (valueWrite || !status->second.writesOnly)) {
                if (valueWrite)
                    ++g_refusedWrites[target];
                write32(buffer + message + 8, NoObject);
                if (type == CommandResponseRequired) {
                    const std::lock_guard<std::mutex> handles(m_mutex);
                    m_statusHandles[handle] = status->second.status;
                }
            } else if (g_garbled.count(target) != 0 && type == CommandResponseRequired) {
                const std::lock_guard<std::mutex> handles(m_mutex);
                m_garbledHandles.insert(handle);
            }
            if (messageSize < 12)
                break;
            message += messageSize;
        }
        at = pduEnd;
    }
}

bool AmpFaultStream::rewriteResponses(const unsigned char *bytes, int length,
                                      std::vector<unsigned char> &out)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if ((m_statusHandles.empty() && m_garbledHandles.empty()) || length < int(HeaderSize) ||
        bytes[0] != Sync || bytes[7] != Response ||
        pduLength(bytes, std::uint32_t(length)) != std::uint32_t(length))
        return false;
    // Responses: size, handle, status, parameter count, parameters.
    out.assign(bytes, bytes + HeaderSize);
    std::uint16_t count = read16(bytes + 8);
    std::uint32_t message = HeaderSize;
    bool changed = false;
    while (count-- > 0 && message + 10 <= std::uint32_t(length)) {
        const std::uint32_t messageSize = read32(bytes + message);
        if (messageSize < 10 || message + messageSize > std::uint32_t(length))
            return false;
        std::vector<unsigned char> response(bytes + message, bytes + message + messageSize);
        const std::uint32_t handle = read32(bytes + message + 4);
        const auto status = m_statusHandles.find(handle);
        if (status != m_statusHandles.end()) {
            response[8] = status->second;
            m_statusHandles.erase(status);
            changed = true;
        } else if (m_garbledHandles.erase(handle) != 0) {
            response.insert(response.end(), std::begin(Stray), std::end(Stray));
            ++response[9];
            write32(response.data(), std::uint32_t(response.size()));
            changed = true;
        }
        out.insert(out.end(), response.begin(), response.end());
        message += messageSize;
    }
    out.insert(out.end(), bytes + message, bytes + length);
    write32(out.data() + 3, std::uint32_t(out.size() - 1));
    return changed;
}

int AmpFaultStream::send(IOcp1Socket &socket, const void *data, int length)
{
    // Notifications may go out from another thread than the OCA loop's.
    std::vector<unsigned char> out;
    if (!rewriteResponses(static_cast<const unsigned char *>(data), length, out))
        return socket.Send(data, length);
    // The whole PDU goes out (bounded), as the stack's own would.
    std::size_t sent = 0;
    const std::int64_t deadline = nowMs() + 1000;
    while (sent < out.size()) {
        const int now = socket.Send(out.data() + sent, int(out.size() - sent));
        if (now < 0)
            return now;
        sent += std::size_t(now);
        if (sent < out.size()) {
            if (nowMs() >= deadline)
                return -1;
            pollfd entry { socket.GetDescriptor(), POLLOUT, 0 };
            ::poll(&entry, 1, 50);
        }
    }
    return length;
}
