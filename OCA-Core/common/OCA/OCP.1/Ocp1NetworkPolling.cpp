// How the network serves its sessions: each session's socket stays registered in the watch
// for the session's life, changed only when what the session waits for changes, and a pass
// serves the sessions that are ready, those queued to be served anyway and those whose
// keep-alive supervision is due, never every session.

#include "IOcfTimer.h"
#include "IOcp1Socket.h"
#include "OcfLog.h"
#include "OcfSelectableSet.h"
#include "OcfSelectableWatch.h"
#include "Ocp1Network.h"

#include <algorithm>
#include <functional>

namespace {
using Due = std::pair<std::uint64_t, std::uint16_t>;
// The earliest due time on top of the heap.
constexpr std::greater<Due> Later {};
} // namespace

std::uint64_t Ocp1Network::PollClock()
{
    const std::uint32_t tick = IOcfTimer::GetTimerTickCount();
    m_pollClock += IOcfTimer::TicksBetween(m_pollClockTick, tick);
    m_pollClockTick = tick;
    return m_pollClock;
}

void Ocp1Network::UpdatePolling(Ocp1SocketConnection &connection)
{
    Ocp1SocketConnection::Polling &polling = connection.GetPolling();
    IOcp1Socket *socket = connection.GetSocket();
    const bool connected = connection.GetState() == Ocp1SocketConnection::Connected;
    // A session at its pending limit or congested is not read until it has room again; one
    // with bytes in its send queue waits for its socket to take them.
    const bool read = connected && connection.WantsInput();
    const bool write = connected && connection.HasOutgoingData();
    bool serve = !connected ? !polling.lossSeen : connection.HasBufferedInput();
    if (socket != nullptr && (read != polling.read || write != polling.write)) {
        if (m_pWatch->Watch(*socket, read, write, connection.GetSessionID())) {
            polling.read = read;
            polling.write = write;
        } else {
            if (LogDue(m_lastSelectableLog, m_selectableLogged)) {
                OCA_LOG_WARNING("Failed to add controller socket %u to read SelectableSet",
                                static_cast<unsigned int>(connection.GetSessionID()));
            }
            // Tried again after the next pass.
            serve = true;
        }
    }
    if (read && socket != nullptr && socket->ReceiveDataPending()) {
        serve = true;
    }
    if (serve && !polling.toServe) {
        polling.toServe = true;
        m_sessionsToServe.push_back(connection.GetSessionID());
    }
    const std::uint32_t until = connection.TicksUntilSupervision();
    if (until == Ocp1SocketConnection::NeverDue) {
        return;
    }
    // A due time only moves later as the session sends and receives: an entry made earlier is
    // served, finds nothing to do and is made again for the actual time.
    const std::uint64_t due = PollClock() + until;
    if (!polling.scheduled || due < polling.dueAt) {
        polling.scheduled = true;
        polling.dueAt = due;
        m_supervision.emplace_back(due, connection.GetSessionID());
        std::push_heap(m_supervision.begin(), m_supervision.end(), Later);
    }
}

void Ocp1Network::EndPolling(Ocp1SocketConnection &connection)
{
    Ocp1SocketConnection::Polling &polling = connection.GetPolling();
    if ((polling.read || polling.write) && connection.GetSocket() != nullptr) {
        m_pWatch->Watch(*connection.GetSocket(), false, false, 0);
    }
    polling = Ocp1SocketConnection::Polling();
}

void Ocp1Network::CloseConnection(Ocp1SocketConnection *connection)
{
    EndPolling(*connection);
    connection->Shutdown();
    ReleaseConnection(connection);
}

void Ocp1Network::AddToPass(Ocp1SocketConnection &connection, bool readable, bool writable)
{
    Ocp1SocketConnection::Polling &polling = connection.GetPolling();
    const std::uint16_t sessionID = connection.GetSessionID();
    if (polling.passSlot < m_pass.size() && m_pass[polling.passSlot].sessionID == sessionID) {
        m_pass[polling.passSlot].readable |= readable;
        m_pass[polling.passSlot].writable |= writable;
        return;
    }
    polling.passSlot = m_pass.size();
    m_pass.push_back(PassEntry { sessionID, readable, writable });
}

void Ocp1Network::GatherPass(const OcfSelectableSet &readSet)
{
    m_pass.clear();
    if (m_pWatch->IsOpen() && readSet.Contains(*m_pWatch)) {
        for (const OcfSelectableWatch::Ready &ready : m_pWatch->Collect()) {
            Ocp1SocketConnection *connection =
                FindSocketConnection(static_cast<std::uint16_t>(ready.token));
            if (connection != nullptr) {
                AddToPass(*connection, ready.readable, ready.writable);
            }
        }
    }
    std::vector<std::uint16_t> toServe;
    toServe.swap(m_sessionsToServe);
    for (std::uint16_t sessionID : toServe) {
        Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
        if (connection != nullptr && connection->GetPolling().toServe) {
            connection->GetPolling().toServe = false;
            AddToPass(*connection, false, false);
        }
    }
    // Keeps the capacity for the next pass.
    if (m_sessionsToServe.empty()) {
        toServe.clear();
        m_sessionsToServe.swap(toServe);
    }
    const std::uint64_t now = PollClock();
    while (!m_supervision.empty() && m_supervision.front().first <= now) {
        const Due due = m_supervision.front();
        std::pop_heap(m_supervision.begin(), m_supervision.end(), Later);
        m_supervision.pop_back();
        Ocp1SocketConnection *connection = FindSocketConnection(due.second);
        if (connection == nullptr) {
            continue;
        }
        Ocp1SocketConnection::Polling &polling = connection->GetPolling();
        if (polling.scheduled && polling.dueAt == due.first) {
            polling.scheduled = false;
            AddToPass(*connection, false, false);
        }
    }
}

void Ocp1Network::HandleControllers(const OcfSelectableSet &readSet, Lock &lock)
{
    GatherPass(readSet);
    for (std::size_t i = 0; i < m_pass.size(); ++i) {
        // A thread that waits for the mutex (to stage or send a command) takes it between two
        // sessions, not after the whole pass. The pass is the OCA thread's own: each entry finds
        // its session again, and one closed meanwhile is skipped.
        if (i > 0 && m_handOver.Wanted()) {
            lock.Release();
            m_handOver.LetIn();
            lock.Take();
        }
        const PassEntry entry = m_pass[i];
        ServeSession(entry.sessionID, entry.readable, entry.writable);
    }
}

void Ocp1Network::ServeSession(std::uint16_t sessionID, bool readable, bool writable)
{
    Ocp1SocketConnection *connection = FindSocketConnection(sessionID);
    if (connection == nullptr) {
        return;
    }
    bool lost = connection->GetState() != Ocp1SocketConnection::Connected;
    if (!lost && writable) {
        connection->FlushOutgoing();
    }
    if (!lost) {
        const Ocp1SocketConnection::RunResult result = connection->Run(readable);
        switch (result) {
        case Ocp1SocketConnection::RunMessagesPending:
            QueueSession(*connection);
            break;
        case Ocp1SocketConnection::RunIdle:
            if (connection->HasReceivedKeepAliveMessage()) {
                m_keepAliveSessions.push_back(sessionID);
            }
            break;
        case Ocp1SocketConnection::RunConnectionLost:
            lost = true;
            break;
        default:
            OCA_LOG_ERROR("Unknown return from Ocp1SocketConnection::Run for controller %i",
                          static_cast<int>(sessionID));
            break;
        }
    }
    if (!lost) {
        UpdatePolling(*connection);
        return;
    }
    const bool alreadyKept = std::find(m_lostKeptSessions.begin(), m_lostKeptSessions.end(),
                                       sessionID) != m_lostKeptSessions.end();
    if (!alreadyKept) {
        m_lostConnections.push_back(sessionID);
        if (connection->GetKeepAfterLoss()) {
            m_lostKeptSessions.push_back(sessionID);
        }
    }
    if (connection->GetKeepAfterLoss()) {
        // Kept until it is disconnected; nothing of it is polled meanwhile.
        EndPolling(*connection);
        connection->GetPolling().lossSeen = true;
        return;
    }
    const bool secure = m_secureSessions.count(sessionID) != 0 &&
        m_secureSessions.at(sessionID) == connection;
    CloseConnection(connection);
    (secure ? m_secureSessions : m_insecureSessions).erase(sessionID);
}
