// The service-functions control: starting and ending a run, the access check, the dialog's
// connections and the monitoring of the three service properties.
#include "Controller/CServiceFunctionsCtrl.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CServiceFunctionsAccess.h"
#include "CDeviceProperty.h"
#include "DataModel/device.h"
#include "DataModel/serviceData.h"
#include "MessageBoxButtons.h"

#include <QCoreApplication>

namespace P7742::Controller {

namespace {

// Polling modes of the monitoring: cyclic while a run lasts, removed when it ends.
constexpr int kPollCyclic = 2;
constexpr int kPollRemove = 0;

void registerTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<GUI::CServiceFunctionsCapabilities>("P7742::GUI::CServiceFunctionsCapabilities");
        qRegisterMetaType<GUI::CServiceFunctionsActions>("P7742::GUI::CServiceFunctionsActions");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

CServiceFunctionsCtrl::CServiceFunctionsCtrl(CController *controller, QObject *parent)
    : CServiceFunctionsCtrl(std::make_unique<CServiceFunctionsAccess>(controller), parent)
{ }

CServiceFunctionsCtrl::CServiceFunctionsCtrl(std::unique_ptr<AServiceFunctionsAccess> access, QObject *parent)
    : QObject(parent)
    , m_access(std::move(access))
{
    registerTypes();
}

// The dialog's connections go with the object.
CServiceFunctionsCtrl::~CServiceFunctionsCtrl() = default;

QStringList CServiceFunctionsCtrl::listServiceFunctionsObjects()
{
    return { QStringLiteral("Fixed_HardwareVariant"), QStringLiteral("Fixed_SerNr"),
             QStringLiteral("Fixed_OwnerName") };
}

bool CServiceFunctionsCtrl::isDeveloper() const
{
    return m_access->accessLevel() >= 7;
}

bool CServiceFunctionsCtrl::refusedBelowService(const char *function) const
{
    const int level = m_access->accessLevel();
    if (level >= kServiceAccessLevel)
        return false;
    qWarning("CServiceFunctionsCtrl::%s(): refused at access level %d", function, level);
    return true;
}

void CServiceFunctionsCtrl::serviceFunctionRequest(CProjectManager *projects, CRemLib *remLib,
                                                   const QStringList &ids)
{
    Q_UNUSED(remLib)
    if (refusedBelowService("serviceFunctionRequest"))
        return;
    m_projects = projects;
    if (!m_access->hasProject() || ids.size() != 1)
        return;
    bool number = false;
    const uint id = ids.first().toUInt(&number, 10);
    if (!number || id > 0xFFFFu)
        return;
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Model | DataModel::CDeviceRecord::M_Guid);
    device.setUniqueId(QVariant(id));
    if (!m_access->getRecord(&device))
        return;
    on_serviceFunctionsTerminated(); // a run still open ends first
    m_deviceId = quint16(id);
    m_deviceType = device.model();
    m_servicePort = false;
    fillCapabilities(m_deviceType, device.guid(), false, m_capabilities);
    registerObjects();
    startRun();
}

void CServiceFunctionsCtrl::serviceFunctionServicePortRequest(CProjectManager *projects, const QStringList &ids)
{
    if (refusedBelowService("serviceFunctionServicePortRequest"))
        return;
    m_projects = projects;
    if (!m_access->hasProject() || ids.size() != 1)
        return;
    DataModel::CServicePortsRecord port(DataModel::CServicePortsRecord::M_Model);
    port.setPort(ids.first());
    if (!m_access->getRecord(&port))
        return;
    if (port.model() == DeviceType::Unknown) {
        // The user chooses the port's model first; until then there is nothing to serve.
        const QString text = QStringLiteral("Unknown device '%1'").arg(quint32(port.model()));
        qWarning("%s", qPrintable(text));
        if (AGuiInterface *gui = m_access->gui()) {
            GUI::CMessageBoxButtons::StandardButtons buttons(GUI::CMessageBoxButtons::Ok);
            emit gui->displayMessage(text, tr("Service functions"), buttons, AGuiInterface::MT_Warning);
        }
        return;
    }
    on_serviceFunctionsTerminated();
    m_deviceType = port.model();
    m_servicePort = true;
    fillCapabilities(m_deviceType, CDeviceGuid(), true, m_capabilities);
    startRun();
}

void CServiceFunctionsCtrl::startRun()
{
    m_running = true;
    connectGui(true);
}

void CServiceFunctionsCtrl::connectGui(bool on)
{
    AGuiInterface *gui = m_access->gui();
    if (gui == nullptr)
        return;
    if (!on) {
        disconnect(gui, nullptr, this, nullptr);
        return;
    }
    connect(gui, &AGuiInterface::serviceFunctionsReqCapabilities, this,
            &CServiceFunctionsCtrl::on_serviceFunctionsReqCapabilities, Qt::UniqueConnection);
    connect(gui, &AGuiInterface::serviceFunctionsReqActions, this,
            &CServiceFunctionsCtrl::on_serviceFunctionsReqActions, Qt::UniqueConnection);
    connect(gui, &AGuiInterface::serviceFunctionsTerminated, this,
            &CServiceFunctionsCtrl::on_serviceFunctionsTerminated, Qt::UniqueConnection);
}

void CServiceFunctionsCtrl::registerObjects()
{
    const auto properties = m_access->supportedProperties(m_deviceId, listServiceFunctionsObjects());
    for (const auto &property : properties)
        m_access->addToMonitoring(property, kPollCyclic);
}

void CServiceFunctionsCtrl::unregisterObjects()
{
    const auto properties = m_access->supportedProperties(m_deviceId, listServiceFunctionsObjects());
    for (const auto &property : properties)
        m_access->removeFromMonitoring(property, kPollRemove);
}

void CServiceFunctionsCtrl::on_serviceFunctionsReqCapabilities(GUI::CServiceFunctionsCapabilities &capabilities)
{
    capabilities = m_capabilities;
}

void CServiceFunctionsCtrl::on_serviceFunctionsReqActions(const GUI::CServiceFunctionsActions &request)
{
    if (m_access->accessLevel() < kServiceAccessLevel) {
        answer(Actions(), tr("Service functions need the Service access level."));
        return;
    }
    if (m_servicePort)
        handleReqActionsServicePort(request);
    else
        handleReqActions(request);
}

void CServiceFunctionsCtrl::on_serviceFunctionsTerminated()
{
    if (!m_running)
        return;
    connectGui(false);
    if (!m_servicePort)
        unregisterObjects();
    m_running = false;
}

void CServiceFunctionsCtrl::handleReqActionsServicePort(const Actions &request)
{
    Q_UNUSED(request)
    // The service-port road carries no service functions yet; the dialog must not wait.
    answer(Actions(), tr("Service functions over a service port are not available."));
}

void CServiceFunctionsCtrl::answer(const Actions &response, const QString &errorText)
{
    if (AGuiInterface *gui = m_access->gui())
        gui->emitServiceFunctionsResponseActions(response, errorText);
}

} // namespace P7742::Controller
