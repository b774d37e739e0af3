#include "HeldSettingsSync.h"

#include <QDeadlineTimer>
#include <QSettings>

bool HeldSettingsSync::sync(QSettings &copy)
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_begun;
        m_changed.wakeAll();
        const QDeadlineTimer held(1000);
        while (!m_released && m_changed.wait(&m_mutex, held))
            ;
    }
    copy.sync();
    return copy.status() == QSettings::NoError;
}

bool HeldSettingsSync::waitUntilBegun(int count, int ms)
{
    QMutexLocker lock(&m_mutex);
    const QDeadlineTimer deadline(ms);
    while (m_begun < count)
        if (!m_changed.wait(&m_mutex, deadline))
            return false;
    return true;
}

void HeldSettingsSync::release()
{
    QMutexLocker lock(&m_mutex);
    m_released = true;
    m_changed.wakeAll();
}
