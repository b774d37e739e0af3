#pragma once

// CServiceFunctionsCtrl: the service functions of one amplifier at a time (a run): which of
// them the service-functions dialog offers, and carrying out the dialog's requests (service
// data reads and writes, erase, boot and clock commands). Main thread only.

#include "Controller/AServiceFunctionsAccess.h"
#include "Controller/AServiceFunctionsControl.h"
#include "CServiceFunctionsActions.h"
#include "CServiceFunctionsCapabilities.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/DeviceType.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace P7742::Controller {

class CController;

class CServiceFunctionsCtrl : public QObject, public AServiceFunctionsControl
{
    Q_OBJECT

public:
    using DeviceType = quorvel::CoreLib::DeviceType;
    using CDeviceGuid = quorvel::CoreLib::DataTypes::CDeviceGuid;
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    using Capabilities = GUI::CServiceFunctionsCapabilities;
    using Actions = GUI::CServiceFunctionsActions;

    // The waits of a request, in milliseconds.
    static constexpr int kUserSettingsWaitMs = 2500;
    static constexpr int kBootWaitMs = 8000;
    static constexpr int kReadTimeoutMs = 15000;
    // The lowest access level that may start a run or carry out a request (Service).
    static constexpr int kServiceAccessLevel = 5;

    // Works on the controller (not owned); no run.
    CServiceFunctionsCtrl(CController *controller, QObject *parent = nullptr);
    // Works through access (owned); no run.
    explicit CServiceFunctionsCtrl(std::unique_ptr<AServiceFunctionsAccess> access, QObject *parent = nullptr);
    ~CServiceFunctionsCtrl() override;

    // "Fixed_HardwareVariant", "Fixed_SerNr", "Fixed_OwnerName".
    static QStringList listServiceFunctionsObjects();

    // Starts a run for the one listed device of the project: its capability set, its three
    // properties monitored, the dialog's signals connected. Refused below the Service level;
    // ignored without a project, for a list of other than one id, an id that is no number or
    // a device the project does not hold. The remote library is not used.
    void serviceFunctionRequest(CProjectManager *projects, CRemLib *remLib, const QStringList &ids) override;
    // Starts a run for the one listed service port; refused and ignored as above. A port of
    // an unknown model starts no run and tells the user.
    void serviceFunctionServicePortRequest(CProjectManager *projects, const QStringList &ids) override;

    // Fills set anew for the model, the GUID and the road (network or service port).
    void fillCapabilities(DeviceType type, const CDeviceGuid &guid, bool servicePort, Capabilities &set) const;
    // The hardware-variant bits of a write. Below the Developer level bit 8 is taken from
    // deviceValue (what the device holds); at Developer from the request.
    quint16 encodeHwVariantFromRequest(const Actions &request, quint16 deviceValue = 0) const;
    // Fills the hardware-variant flags of the response and marks it read.
    void decodeHwVariantToResponse(quint16 value, Actions &response) const;

    bool isRunning() const { return m_running; }
    bool isServicePortRun() const { return m_servicePort; }
    quint16 deviceId() const { return m_deviceId; }
    DeviceType deviceType() const { return m_deviceType; }
    const Capabilities &capabilities() const { return m_capabilities; }

public slots:
    void on_serviceFunctionsReqCapabilities(P7742::GUI::CServiceFunctionsCapabilities &capabilities);
    void on_serviceFunctionsReqActions(const P7742::GUI::CServiceFunctionsActions &request);
    void on_serviceFunctionsTerminated();

private:
    // A request's own stopwatch on the access clock.
    struct Timer
    {
        qint64 start = 0;
    };

    bool refusedBelowService(const char *function) const;
    void startRun();
    void connectGui(bool on);
    void registerObjects();
    void unregisterObjects();

    // The request's parts; both leave the error text for the answer.
    void handleReqActions(const Actions &request);
    void handleReqActionsServicePort(const Actions &request);
    void answer(const Actions &response, const QString &errorText);
    void handleWriteReqActions(const Actions &request, QString &errorText);
    void writeHwVariant(const Actions &request, QString &errorText);
    void runEraseCommand(qint32 command, QString &errorText);
    void handleReadReqActions(const Actions &request, Actions &response, QString &errorText);
    // Reads the property of the run's device into value; false when it is not loaded within
    // the request's time.
    bool readProperty(const QString &name, const Timer &timer, QVariant &value, QString &errorText);
    bool checkAndWaitForObjectLoaded(const QString &keyText, const Timer &timer, QString &errorText);
    void waitDeviceFinished(int milliseconds);
    Timer startTimer() const;
    qint64 elapsed(const Timer &timer) const;
    bool isDeveloper() const;

    std::unique_ptr<AServiceFunctionsAccess> m_access;
    CProjectManager *m_projects = nullptr;
    bool m_running = false;
    bool m_servicePort = false;
    DeviceType m_deviceType = DeviceType::Unknown;
    quint16 m_deviceId = 0;
    Capabilities m_capabilities;
};

} // namespace P7742::Controller
