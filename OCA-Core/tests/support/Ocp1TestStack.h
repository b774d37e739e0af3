#pragma once

#include "IOcfLog.h"
#include "IOcfThread.h"
#include "OcaDeviceBuilder.h"
#include "OcfHostInterfaceLinuxFactory.h"
#include "Ocp1Network.h"
#include "Ocp1RecordingServices.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Ocp1Network;
class OcaCommandHandler;
class OcaCommandHandlerController;

// The OCA stack as the programs start it: host interfaces, the device's objects, the OCP.1
// network 9000 in the root block, the controller command handler and the OCA loop thread.
// Plain C++, shared by the tests and the test device. Stopped in reverse by the destructor.
class Ocp1TestStack : private IOcfThread::IOcfThreadStart
{
public:
    // A builder that only adds a firmware step that does nothing.
    class Builder : public OcaDeviceBuilder
    {
    public:
        bool BuildFirmwareManager() override { return true; }
        bool DestroyFirmwareManager() override { return true; }
    };

    struct Options
    {
        std::uint32_t bufferSize = 6144;
        // Bounded pools sized for the network's session limit (its connections; commands and
        // notifications as decoded messages waiting at once); all 0 makes them unbounded.
        std::uint16_t connections = Ocp1Network::MAXSESSIONS;
        std::uint16_t commands = 2048;
        std::uint16_t notifications = 1024;
        std::uint16_t heartbeatTime = 5;
        bool startNetwork = true;
        bool runLoop = true;
        // Without the network 9000 (a process has one network-change handler slot).
        bool createNetwork = true;
        // Secure control data allowed (the director's flag).
        bool secureControl = false;
        // The controller-side handler, or else the device-side one.
        bool controllerHandler = true;
        // The OCP.1 factory; null takes the recording factory.
        const Ocp1HostInterfaceFactory *factory = nullptr;
        // The host interface's factory (null: Linux) and its timer pool size.
        const OcfHostInterfaceFactory *hostFactory = nullptr;
        std::uint16_t timerCount = 0;
        // Event controllers of the subscription manager (0: made on demand).
        std::uint16_t numberOfEvents = 0;
        // The network's advertised node ID and extra TXT records.
        std::string nodeId;
        std::vector<std::string> txtRecords;
    };

    // The sink gets the log lines (level 20, or 30 when verbose).
    explicit Ocp1TestStack(IOcfLog::IOcfLogger &sink, const Options &options, bool verbose = false);
    ~Ocp1TestStack() override;
    Ocp1TestStack(const Ocp1TestStack &) = delete;
    Ocp1TestStack &operator=(const Ocp1TestStack &) = delete;

    bool started() const { return m_started; }
    Ocp1Network &network() const { return *m_network; }
    OcaCommandHandlerController &controller() const { return *m_controller; }
    OcaCommandHandler &handler() const { return *m_handler; }
    std::uint16_t listenPort() const;

    void startLoop();
    // Ends the loop; true when it ended within the time-out.
    bool stopLoop(std::int32_t timeoutMs = 1000);

private:
    void OnThreadExecute() override;
    void createNetwork(const Options &options);

    IOcfLog::IOcfLogger &m_sink;
    OcfHostInterfaceLinuxFactory m_ocfFactory;
    Ocp1RecordingFactory m_ocp1Factory;
    Builder m_builder;
    bool m_secureControl = false;
    std::uint16_t m_numberOfEvents = 0;
    std::unique_ptr<Ocp1Network> m_network;
    OcaCommandHandlerController *m_controller = nullptr;
    OcaCommandHandler *m_handler = nullptr;
    IOcfThread *m_thread = nullptr;
    std::atomic<bool> m_stop { false };
    bool m_constructed = false;
    bool m_started = false;
    bool m_networkStarted = false;
};
