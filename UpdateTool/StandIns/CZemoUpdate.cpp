#include "CZemoUpdate.h"

#include <QDateTime>

namespace quorvel::TovanUpdate {

namespace {
bool g_startsActive = false;
const char *const DateFormat = "dd-MM-yyyy hh:mm:ss";
} // namespace

CZemoUpdate::CZemoUpdate(QObject *parent)
    : QObject(parent)
{ }

CZemoUpdate::~CZemoUpdate()
{
    terminate();
}

void CZemoUpdate::setStartsActive(bool active)
{
    g_startsActive = active;
}

void CZemoUpdate::startUpdate(const QList<CZemoUpdateDevice *> &devices)
{
    emit updateLoggingInfo(QStringLiteral("###### Update started on %1")
                               .arg(QDateTime::currentDateTime().toString(DateFormat)));
    for (CZemoUpdateDevice *device : devices) {
        if (device == nullptr) {
            continue;
        }
        // The later record of one address wins; the earlier one goes.
        delete m_devices.value(device->ipAddress);
        m_devices.insert(device->ipAddress, device);
    }
    if (!g_startsActive) {
        emit updateLoggingInfo(QStringLiteral("No update engine in this build."));
        terminate();
        return;
    }
    m_updateActive = true;
}

void CZemoUpdate::cancelUpdate()
{
    terminate();
}

CZemoUpdateDevice *CZemoUpdate::deviceWithIpAddress(const QString &ipAddress) const
{
    return m_devices.value(ipAddress);
}

bool CZemoUpdate::setTftpServerWorkingDir(const QDir &dir)
{
    m_tftpServerWorkingDir = dir;
    return true;
}

bool CZemoUpdate::setFwPackageDir(const QDir &dir)
{
    m_fwPackageDir = dir;
    return true;
}

void CZemoUpdate::onOcaConnectionLost(QString, ushort) { }

void CZemoUpdate::onOcaServiceLost(QString) { }

void CZemoUpdate::onOcaConnectionEstablished(QString, CoreLib::DataTypes::CRemId, ushort,
                                             CoreLib::DataTypes::CDeviceGuid)
{ }

void CZemoUpdate::terminate()
{
    const bool wasActive = m_updateActive;
    QList<QString> success;
    QList<QString> failed;
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (it.value()->state == CZemoUpdateDevice::UpdateFinishedSuccessful) {
            success.append(it.key());
        } else {
            failed.append(it.key());
        }
        delete it.value();
    }
    m_devices.clear();
    m_updateActive = false;
    if (wasActive) {
        emit updateLoggingInfo(QStringLiteral("###### Update finished on %1")
                                   .arg(QDateTime::currentDateTime().toString(DateFormat)));
        emit finished(success, failed);
    }
}

} // namespace quorvel::TovanUpdate
