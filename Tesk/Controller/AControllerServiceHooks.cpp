// The GUI's requests for firmware updates and service functions, dispatched by data group to
// the firmware-update and service-functions controls; the project questions; the
// connections to the service controls and the web update.
#include "Controller/AController.h"
#include "Controller/AFirmwareUpdateControl.h"
#include "Controller/AGuiInterface.h"
#include "Controller/AServiceFunctionsControl.h"
#include "Controller/CProjectManager.h"
#include "Controller/CRemLib.h"
#include "DataModel/projectInfo.h"

#include <QMetaMethod>

namespace P7742::Controller {

namespace {

// Connects the named signal of sender to the named slot of receiver when sender has it
// (the controls and the hub arrive with their own issues; a missing one connects nothing).
void connectBySignature(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    if (sender == nullptr)
        return;
    const QByteArray normal = QMetaObject::normalizedSignature(signal);
    const int index = sender->metaObject()->indexOfSignal(normal.constData());
    if (index < 0)
        return;
    const int slotIndex = receiver->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot).constData());
    QObject::connect(sender, sender->metaObject()->method(index), receiver, receiver->metaObject()->method(slotIndex),
                     Qt::UniqueConnection);
}

} // namespace

void AController::connectServiceControls()
{
    connectBySignature(m_webUpdate.get(), "firmwareListChanged()", this, "onWebUpdateFirmwareListChanged()");
    QObject *firmware = slotObject(MS_Firmware);
    connectBySignature(firmware, "amplifierFirmwareAdded(P7742::DataModel::CFirmwareRecord)", this,
                       "onAmplifierFirmwareAdded(P7742::DataModel::CFirmwareRecord)");
    connectBySignature(firmware, "amplifierFirmwareRemoved(QString)", this, "onAmplifierFirmwareRemoved(QString)");
    QObject *ports = slotObject(MS_ServicePort);
    connectBySignature(ports, "servicePortAdded(P7742::DataModel::CServicePortsRecord)", this,
                       "onServicePortAdded(P7742::DataModel::CServicePortsRecord)");
    connectBySignature(ports, "servicePortRemoved(QString)", this, "onServicePortRemoved(QString)");
    QObject *projects = slotObject(MS_Project);
    connectBySignature(projects, "mruProjectAdded(QString)", this, "onMRUProjectAdded(QString)");
    connectBySignature(projects, "mruProjectRemoved(QString)", this, "onMRUProjectRemoved(QString)");
}

void AController::connectServicePortGui(AGuiInterface *oldGui, AGuiInterface *newGui)
{
    QObject *ports = slotObject(MS_ServicePort);
    if (ports == nullptr)
        return;
    if (oldGui)
        oldGui->disconnect(ports);
    // Answered by reference: the slot must run inside the emission.
    const char *signal = "servicePortRequestInfo(QString,bool&,QList<QPair<QString,QString>>&)";
    const char *slot = "on_servicePortRequestInfo(QString,bool&,QList<QPair<QString,QString>>&)";
    if (newGui && ports->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot).constData()) >= 0)
        connectBySignature(newGui, signal, ports, slot);
}

AFirmwareUpdateControl *AController::firmwareUpdateControl() const
{
    return dynamic_cast<AFirmwareUpdateControl *>(slotObject(MS_FirmwareUpdate));
}

AServiceFunctionsControl *AController::serviceFunctionsControl() const
{
    return dynamic_cast<AServiceFunctionsControl *>(slotObject(MS_ServiceFunctions));
}

void AController::serviceFunctionRequest(DataGroup group, const QStringList &ids)
{
    if (group != DG_Device && group != DG_ServicePort) {
        qWarning("AController::serviceFunctionRequest() is not expected to be called with dataGroup=%d", int(group));
        return;
    }
    AServiceFunctionsControl *control = serviceFunctionsControl();
    if (control == nullptr) {
        qWarning("AController::serviceFunctionRequest: service functions are not available");
        return;
    }
    if (group == DG_Device)
        control->serviceFunctionRequest(projectManager(), m_remLib.get(), ids);
    else
        control->serviceFunctionServicePortRequest(projectManager(), ids);
}

bool AController::deviceFirmwareUpdate(DataGroup group, const QStringList &first, const QStringList &second)
{
    AFirmwareUpdateControl *control = firmwareUpdateControl();
    if (control == nullptr && (group == DG_Device || group == DG_Interface || group == DG_ServicePort)) {
        qWarning("AController::deviceFirmwareUpdate: firmware updates are not available");
        return false;
    }
    switch (group) {
    case DG_Device:
        return control->deviceFirmwareUpdateAmplifiers(projectManager(), m_remLib.get(), first, second);
    case DG_Interface:
        return control->deviceFirmwareUpdateInterfaces(projectManager(), first, second);
    case DG_ServicePort:
        return control->deviceFirmwareUpdateServicePorts(projectManager(), first, second);
    default:
        qWarning("AController::deviceFirmwareUpdate() is not expected to be called with dataGroup=%d", int(group));
        return false;
    }
}

bool AController::firmwareUpdatePossible(DataGroup group, const QStringList &first, const QStringList &second)
{
    const AFirmwareUpdateControl *control = firmwareUpdateControl();
    switch (group) {
    case DG_Device:
        return control && control->firmwareUpdatePossibleAmplifiers(projectManager(), first, second);
    case DG_Interface:
        return control && control->firmwareUpdatePossibleInterfaces(projectManager(), first, second);
    case DG_ServicePort:
        return control && control->firmwareUpdatePossibleServicePorts(projectManager(), first, second);
    default:
        qWarning("AController::firmwareUpdatePossible() is not expected to be called with dataGroup=%d", int(group));
        return false;
    }
}

bool AController::isResetProjectPossible(ResetProjectRejectCode &code) const
{
    const bool modified = isProjectModified();
    code = modified ? RPRC_Modified : RPRC_None;
    return !modified;
}

QStringList AController::mruProjects() const
{
    const CProjectManager *projects = projectManager();
    return projects ? projects->mruProjects() : QStringList();
}

void AController::MRUProjectInfoRecord(DataModel::CProjectInfoRecord *record) const
{
    if (const CProjectManager *projects = projectManager())
        projects->mruProjectInfoRecord(record);
}

void AController::onMRUProjectAdded(const QString &path)
{
    emit mruProjectAdded(path);
}

void AController::onMRUProjectRemoved(const QString &path)
{
    emit mruProjectRemoved(path);
}

} // namespace P7742::Controller
