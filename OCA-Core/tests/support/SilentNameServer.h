#pragma once

#include "Ocp1RawPeer.h"

#include <QTemporaryDir>

#include <string>

// A name server that takes queries and never answers, for the threads this thread starts
// after it: the thread moves to a mount namespace of its own, in which a resolver
// configuration naming 127.0.0.1 (one attempt of two seconds) covers /etc/resolv.conf, and a
// UDP socket on 127.0.0.1:53 keeps what arrives. Needs root in the private network namespace
// of the test runs (TESK_TEST_NETNS); elsewhere active() is false and nothing changes.
class SilentNameServer
{
public:
    SilentNameServer();
    ~SilentNameServer();
    SilentNameServer(const SilentNameServer &) = delete;
    SilentNameServer &operator=(const SilentNameServer &) = delete;

    bool active() const { return m_active; }
    // Queries for the host name that have arrived so far.
    int queriesFor(const std::string &hostName);

private:
    QTemporaryDir m_folder;
    Ocp1RawPeer m_socket;
    bool m_mounted = false;
    bool m_active = false;
    int m_seen = 0;
};
