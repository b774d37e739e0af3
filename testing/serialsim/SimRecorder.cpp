// A recording device.
#include "SimRecorder.h"

#include <QMutexLocker>

namespace serialsim {

QByteArray SimRecorder::received() const
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void SimRecorder::inject(const QByteArray &bytes)
{
    QMutexLocker lock(&m_mutex);
    send(bytes, QStringLiteral("inject"));
}

void SimRecorder::onByte(unsigned char byte)
{
    m_received.append(char(byte));
    if (m_echo)
        send(QByteArray(1, char(byte)), QStringLiteral("echo"));
}

} // namespace serialsim
