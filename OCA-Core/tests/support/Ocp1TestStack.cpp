#include "Ocp1TestStack.h"

#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaDirector.h"
#include "OcfHostInterface.h"
#include "Ocp1HostInterface.h"
#include "Ocp1Network.h"

Ocp1TestStack::Ocp1TestStack(IOcfLog::IOcfLogger &sink, const Options &options, bool verbose)
    : m_sink(sink)
{
    OcfHostInterface *ocf = OcfHostInterface::GetInstance();
    if (!ocf->Initialize(options.hostFactory != nullptr ? *options.hostFactory : m_ocfFactory,
                         options.timerCount, 0, 0, 0) ||
        !Ocp1HostInterface::GetInstance()->Initialize(
            options.factory != nullptr ? *options.factory : m_ocp1Factory, 0, 0, 0)) {
        return;
    }
    OcfHostInterface::GetLogger()->SetLogLevel(verbose ? IOcfLog::LevelInfo
                                                       : IOcfLog::LevelWarning);
    OcfHostInterface::GetLogger()->AddLogger(m_sink);
    m_secureControl = options.secureControl;
    m_numberOfEvents = options.numberOfEvents;
    m_constructed = OcaDirector(m_builder, m_numberOfEvents, false, m_secureControl).ConstructObjects();
    if (!m_constructed) {
        return;
    }
    if (options.createNetwork) {
        createNetwork(options);
    }
    if (options.createNetwork && !m_networkStarted) {
        return;
    }
    if (options.controllerHandler) {
        m_controller = OcaCommandHandlerController::GetInstance();
        m_handler = m_controller;
    } else {
        m_handler = OcaCommandHandler::GetInstance();
    }
    if (m_handler == nullptr || !m_handler->Initialize(options.bufferSize)) {
        return;
    }
    if (m_controller != nullptr) {
        m_controller->SetHeartbeatTime(options.heartbeatTime);
    }
    m_started = true;
    if (options.runLoop) {
        startLoop();
    }
}

void Ocp1TestStack::createNetwork(const Options &options)
{
    m_network.reset(new Ocp1Network(
        9000, true, OcaString("P7742Network"), Ocp1NetworkNodeID(OcaString(options.nodeId)),
        OcaList<Ocp1NetworkSystemInterfaceID>(), options.txtRecords, OcaString("local")));
    if (!m_network->Initialize(options.connections, options.commands, options.notifications,
                               options.bufferSize) ||
        !OcaBlock::GetRootBlock()->AddObject(*m_network)) {
        return;
    }
    m_networkStarted = !options.startNetwork || m_network->Startup() == OCASTATUS_OK;
}

Ocp1TestStack::~Ocp1TestStack()
{
    stopLoop();
    if (m_handler != nullptr) {
        m_handler->Shutdown();
        if (m_controller != nullptr) {
            OcaCommandHandlerController::FreeInstance();
        } else {
            OcaCommandHandler::FreeInstance();
        }
        m_controller = nullptr;
        m_handler = nullptr;
    }
    if (m_network) {
        m_network->Shutdown();
        OcaBlock::GetRootBlock()->RemoveObject(m_network->GetObjectNumber());
        m_network->Teardown();
        m_network.reset();
    }
    if (m_constructed) {
        OcaDirector(m_builder, m_numberOfEvents, false, m_secureControl).DestructObjects();
    }
    Ocp1HostInterface::GetInstance()->Terminate();
    Ocp1HostInterface::FreeInstance();
    OcfHostInterface::GetLogger()->RemoveLogger(m_sink);
    OcfHostInterface::GetInstance()->Terminate();
    OcfHostInterface::FreeInstance();
}

std::uint16_t Ocp1TestStack::listenPort() const
{
    return m_network ? m_network->GetInsecurePort() : 0;
}

void Ocp1TestStack::startLoop()
{
    if (m_thread != nullptr) {
        return;
    }
    m_stop = false;
    m_thread = OcfHostInterface::GetInstance()->RetrieveThread();
    if (m_thread != nullptr && (!m_thread->Initialize(*this) || !m_thread->Start())) {
        OcfHostInterface::GetInstance()->ReleaseThread(m_thread);
        m_thread = nullptr;
    }
}

bool Ocp1TestStack::stopLoop(std::int32_t timeoutMs)
{
    if (m_thread == nullptr) {
        return true;
    }
    m_stop = true;
    const bool joined = m_thread->Join(timeoutMs);
    if (!joined) {
        m_thread->Terminate();
    }
    OcfHostInterface::GetInstance()->ReleaseThread(m_thread);
    m_thread = nullptr;
    return joined;
}

void Ocp1TestStack::OnThreadExecute()
{
    while (!m_stop) {
        OcfHostInterface::GetInstance()->Run();
        Ocp1HostInterface::GetInstance()->Run();
        m_handler->RunWithTimeout(5);
    }
}
