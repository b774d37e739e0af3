#pragma once

#include "COcaAppLogger.h"
#include "COcaBrowseCallbacks.h"
#include "COcaConnectionEstablishedDelegate.h"
#include "COcaConnectionLostDelegate.h"
#include "COcaControllerBuilder.h"
#include "COcaKeepAliveReceivedDelegate.h"

#include "OcfHostInterfaceLinuxFactory.h"
#include "Ocp1HostInterfaceLinuxFactory.h"

#include <QByteArray>
#include <QString>

#include <memory>

class IOcfThread;
class IOcp1ServiceBrowser;
class OcaDirector;
class Ocp1Network;

namespace quorvel::RemLib::OcaLib {
class COcaHandlerThreadStart;
}

namespace quorvel::TovanUpdate {

class COcaAppDeviceManagerEventHandler;

// The tool's own OCA controller: runs the OCA stack as a minimal local device "Tovan Update",
// browses DNS-SD for OCA services, opens and closes sessions to amplifiers. Main thread only.
class COcaCtrl
{
public:
    // The steps of the start that can fail, for tests that make one fail.
    enum StartStep {
        NoStep,
        StepLogger,
        StepDirector,
        StepDeviceName,
        StepEventHandler,
        StepNetworkCreate,
        StepNetworkStartup,
        StepControllerInitialize,
        StepBrowse,
        StepThread,
    };
    static StartStep &failingStepForTesting();

    static constexpr std::uint32_t NetworkObjectNumber = 9000;
    static constexpr std::uint32_t EventHandlerObjectNumber = 9500;

    COcaCtrl();
    ~COcaCtrl();

    // Starts the stack; false when a step failed (what started stays in force until
    // shutdownOca()).
    bool startupOca();
    // Stops what exists of the stack; true when no step reported a failure.
    bool shutdownOca();

    // How a failed connection is told: in a message box, or only as a Qt warning where the
    // caller expects the device to refuse for a while (it is restarting for the update) and
    // logs the failure itself.
    enum class ConnectFailure { ShowMessage, WarnOnly };

    // The new session id, 0 without a network or when the connection failed.
    quint16 connectToDevice(const QString &ipAddress, quint16 port, bool secure,
                            const QString &name,
                            ConnectFailure failure = ConnectFailure::ShowMessage);
    // Closes the session in the handler's next pass; nothing for 0.
    void disconnectFromDevice(quint16 sessionId);

    // A Qt warning "title: message", then a message box through the application.
    static void displayErrorMsg(const QString &title, const QString &message);
    // The start-up's message for a browse that failed, at once or once its thread connected.
    static void displayBrowseFailed();

private:
    // The host interface's soft-reset hook: queues the application's quit.
    static void queueQuit(void *);
    bool startSteps();
    void readKeySettings();
    void addPsk();

    OcfHostInterfaceLinuxFactory m_ocfFactory;
    Ocp1HostInterfaceLinuxFactory m_ocp1Factory;
    std::unique_ptr<OcaDirector> m_director;
    std::unique_ptr<Ocp1Network> m_ocp1Network;
    // Taken from the OCP.1 host interface's pool and given back by shutdownOca().
    IOcp1ServiceBrowser *m_insecureServiceBrowser = nullptr;
    IOcp1ServiceBrowser *m_secureServiceBrowser = nullptr;
    COcaControllerBuilder m_builder;
    COcaAppLogger m_logger;
    std::unique_ptr<COcaAppDeviceManagerEventHandler> m_deviceManagerEventHandler;
    COcaConnectionEstablishedDelegate m_connectionEstablishedDelegate;
    COcaConnectionLostDelegate m_connectionLostDelegate;
    COcaKeepAliveReceivedDelegate m_keepAliveReceivedDelegate;
    COcaInsecureBrowseCallback m_insecureBrowseCallback;
    COcaSecureBrowseCallback m_secureBrowseCallback;
    // Taken from the host interface's thread pool and given back by shutdownOca().
    IOcfThread *m_ocaHanlderThread = nullptr;
    std::unique_ptr<RemLib::OcaLib::COcaHandlerThreadStart> m_handlerThreadStart;

    bool m_hostInterfacesUp = false;
    bool m_loggerAdded = false;
    bool m_objectsConstructed = false;
    bool m_eventHandlerInRoot = false;
    bool m_networkInRoot = false;
    bool m_controllerUsed = false;
    QString m_pskIdentity;
    QByteArray m_pskKey;
    bool m_remoteResetAllowed = false;
};

} // namespace quorvel::TovanUpdate
