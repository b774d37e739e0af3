// Sleep blocking: counting, the application id and the inhibitor's registration.
#include "CPowerMgmt.h"

#include "LinuxLogindInhibitor.h"
#include "macHelpers/MacHelpers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

namespace quorvel::CoreLib::PowerMgmt {

int CPowerMgmt::m_blockAutoSleepCount = 0;
bool CPowerMgmt::m_registered = false;
int CPowerMgmt::m_inhibitFd = -1;
void *CPowerMgmt::m_refCon = nullptr;
QString CPowerMgmt::m_appId;
bool CPowerMgmt::m_staticInitialised = false;

namespace {
constexpr quint32 kCanSystemSleep = 0xE0000270;
constexpr quint32 kSystemWillSleep = 0xE0000280;
bool s_registrationWarned = false;
} // namespace

CPowerMgmt::CPowerMgmt()
{
    if (!m_staticInitialised) {
        const QStringList parts = QCoreApplication::organizationDomain().split(QLatin1Char('.'));
        const QString name = QCoreApplication::applicationName();
        m_appId = parts.size() == 2 ? QStringLiteral("%1.%2.%3").arg(parts.at(1), parts.at(0), name)
                                    : name;
        m_staticInitialised = true;
    }
}

CPowerMgmt::~CPowerMgmt()
{
    while (m_blockAutoSleepCountPerInstance > 0 && m_blockAutoSleepCount > 0)
        allowAutoSleep();
}

bool CPowerMgmt::blockAutoSleep()
{
    bool result = true;
    if (m_blockAutoSleepCount == 0) {
        if (!m_registered)
            result = registerPwrMgmt();
        disableAppNap(QStringLiteral("%1.communicationActive").arg(m_appId).toUtf8().constData());
    }
    ++m_blockAutoSleepCount;
    ++m_blockAutoSleepCountPerInstance;
    return result;
}

bool CPowerMgmt::allowAutoSleep()
{
    if (m_blockAutoSleepCountPerInstance == 0) {
        qWarning("allowAutoSleep is called when m_blockAutoSleepCountPerInstance==0!");
        return false;
    }
    if (m_blockAutoSleepCount == 0) {
        qWarning("allowAutoSleep is called when m_blockAutoSleepCount==0!!");
        return false;
    }
    --m_blockAutoSleepCount;
    --m_blockAutoSleepCountPerInstance;
    if (m_blockAutoSleepCount != 0)
        return true;
    const bool result = unregisterPwrMgmt();
    enableAppNap();
    return result;
}

bool CPowerMgmt::isAutoSleepBlocked()
{
    return m_blockAutoSleepCount != 0;
}

bool CPowerMgmt::registerPwrMgmt()
{
    QString error;
    const int fd = LinuxLogindInhibitor::takeIdle(
        QCoreApplication::applicationName(), QStringLiteral("%1.communicationActive").arg(m_appId),
        &error);
    if (fd < 0) {
        // Without logind (containers, CI) this fails on every block: say it once.
        if (!s_registrationWarned) {
            s_registrationWarned = true;
            qWarning("Power management: cannot block idle sleep through logind: %s",
                     qPrintable(error));
        }
        return false;
    }
    m_inhibitFd = fd;
    m_registered = true;
    return true;
}

bool CPowerMgmt::unregisterPwrMgmt()
{
    if (!m_registered)
        return true;
    const bool closed = LinuxLogindInhibitor::release(m_inhibitFd);
    m_inhibitFd = -1;
    m_registered = false;
    return closed;
}

CPowerMgmt::EPowerAnswer CPowerMgmt::pwrMgmtNotifyCallBack(void *refCon, quint32 service,
                                                           quint32 messageType,
                                                           void *messageArgument)
{
    Q_UNUSED(refCon);
    Q_UNUSED(service);
    Q_UNUSED(messageArgument);
    switch (messageType) {
    case kCanSystemSleep:
        return m_blockAutoSleepCount != 0 ? EPowerAnswer::Cancel : EPowerAnswer::Allow;
    case kSystemWillSleep:
        return EPowerAnswer::Allow;
    default:
        return EPowerAnswer::Ignore;
    }
}

} // namespace quorvel::CoreLib::PowerMgmt
