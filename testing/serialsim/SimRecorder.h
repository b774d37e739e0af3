#pragma once

#include "SimDevice.h"

namespace serialsim {

// A device that takes everything at any speed and answers nothing unless told to echo.
// For throughput and plain transport tests.
class SimRecorder : public SimDevice
{
public:
    explicit SimRecorder(bool echo = false) : m_echo(echo) {}
    QByteArray received() const;
    // Queues bytes from the device side, tagged "inject".
    void inject(const QByteArray &bytes);

protected:
    void onByte(unsigned char byte) override;
    int currentSpeed() const override { return m_speed; }

private:
    bool m_echo;
    int m_speed = 0; // follows the host
    QByteArray m_received;
};

} // namespace serialsim
