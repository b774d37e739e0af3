// The service-functions control's road to the controller, the device manager and real time.
#include "Controller/CServiceFunctionsAccess.h"

#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "CDeviceProperty.h"

#include <QEventLoop>
#include <QTimer>

namespace P7742::Controller {

namespace {
// The longest a wait sleeps between two passes over the event queue.
constexpr int kEventPassMs = 10;
} // namespace

CServiceFunctionsAccess::CServiceFunctionsAccess(CController *controller)
    : m_controller(controller)
{
    m_clock.start();
}

AGuiInterface *CServiceFunctionsAccess::gui() const
{
    return m_controller->gui();
}

bool CServiceFunctionsAccess::hasProject() const
{
    return m_controller->currentProject() != nullptr;
}

bool CServiceFunctionsAccess::getRecord(DataModel::ARecord *record) const
{
    return m_controller->getRecord(record);
}

int CServiceFunctionsAccess::accessLevel() const
{
    return int(m_controller->accessLevelSelected());
}

QList<AServiceFunctionsAccess::CDeviceProperty>
CServiceFunctionsAccess::supportedProperties(quint16 deviceId, const QStringList &names) const
{
    QList<CDeviceProperty> supported;
    const CRemLib *remLib = m_controller->remLib();
    if (remLib == nullptr)
        return supported;
    QList<CDeviceProperty> properties;
    remLib->createDevicePropertiesList(names, deviceId, properties);
    for (const CDeviceProperty &property : qAsConst(properties)) {
        if (property.deviceChannel() == 0
            && remLib->isDevicePropertySupportedOnChannel(deviceId, 0, property.uniquePropertyName()))
            supported.append(property);
    }
    return supported;
}

void CServiceFunctionsAccess::addToMonitoring(const CDeviceProperty &property, int mode)
{
    m_controller->addToMonitoring(property, mode);
}

void CServiceFunctionsAccess::removeFromMonitoring(const CDeviceProperty &property, int mode)
{
    m_controller->removeFromMonitoring(property, mode);
}

void CServiceFunctionsAccess::setProperty(const CDevicePropertyKey &key, const QVariant &value)
{
    m_controller->setProperty(key, value);
}

QVariant CServiceFunctionsAccess::getProperty(DataGroup group, int column, const QString &text,
                                              const QString &key) const
{
    return m_controller->getProperty(group, column, text, key);
}

bool CServiceFunctionsAccess::objectReset(quint16 deviceId, ObjectResetType type, int index)
{
    CDeviceManager *devices = m_controller->deviceManager();
    return devices != nullptr && devices->objectReset(deviceId, type, index);
}

bool CServiceFunctionsAccess::rebootDevice(quint16 deviceId)
{
    CDeviceManager *devices = m_controller->deviceManager();
    return devices != nullptr && devices->rebootDevice(deviceId);
}

bool CServiceFunctionsAccess::setClock(quint16 deviceId, const QDateTime &utc)
{
    CDeviceManager *devices = m_controller->deviceManager();
    return devices != nullptr && devices->setClock(deviceId, utc);
}

qint64 CServiceFunctionsAccess::elapsedMs() const
{
    return m_clock.elapsed();
}

void CServiceFunctionsAccess::processEvents()
{
    // A short nested loop rather than processEvents() alone, which would spin while the
    // queue is empty.
    QEventLoop loop;
    QTimer::singleShot(kEventPassMs, &loop, &QEventLoop::quit);
    loop.exec();
}

QDateTime CServiceFunctionsAccess::currentUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace P7742::Controller
