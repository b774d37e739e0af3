// A recording device.
#include "SimRecorder.h"

#include <mutex>

namespace serialsim {

QByteArray SimRecorder::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void SimRecorder::inject(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    send(bytes, QStringLiteral("inject"));
}

void SimRecorder::onByte(unsigned char byte)
{
    m_received.append(char(byte));
    if (m_echo)
        send(QByteArray(1, char(byte)), QStringLiteral("echo"));
}

} // namespace serialsim
