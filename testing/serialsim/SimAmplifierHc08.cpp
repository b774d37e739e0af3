// Monitor ROM and loader of the HC08 controller (Holma).
#include "SimAmplifier.h"

namespace serialsim {

namespace {
constexpr quint16 kPllControl = 0x001C;
constexpr quint16 kPllBandwidth = 0x001D;
constexpr quint16 kPllProgram = 0x001E;
constexpr quint16 kSecurityStatus = 0xFE20;
constexpr quint16 kConfigRegister = 0xFE09;

quint16 address16(const QByteArray &frame, int at)
{
    return quint16((quint8(frame.at(at)) << 8) | quint8(frame.at(at + 1)));
}

int commandLength(unsigned char command)
{
    switch (command) {
    case 0x4A: return 3; // READ
    case 0x49: return 4; // WRITE
    case 0x1A: return 1; // IREAD
    case 0x19: return 2; // IWRITE
    case 0x0C: return 1; // READSP
    case 0x28: return 1; // RUN
    default: return 0;
    }
}
} // namespace

void SimAmplifier::monitorByte(unsigned char byte)
{
    send(QByteArray(2, char(byte)), QStringLiteral("echo"));
    if (m_securityCount < 8) {
        m_securityBytes.append(char(byte));
        if (++m_securityCount == 8) {
            const QByteArray expected(reinterpret_cast<const char *>(m_config.securityCode.data()),
                                      int(m_config.securityCode.size()));
            m_unlocked = m_securityBytes == expected;
            note(m_unlocked ? QStringLiteral("monitor unlocked") : QStringLiteral("monitor locked"));
        }
        return;
    }
    if (m_frame.isEmpty() && commandLength(byte) == 0)
        return;
    m_frame.append(char(byte));
    if (m_frame.size() == commandLength(quint8(m_frame.at(0)))) {
        monitorCommand();
        m_frame.clear();
    }
}

void SimAmplifier::monitorCommand()
{
    switch (quint8(m_frame.at(0))) {
    case 0x4A: {
        const quint16 address = address16(m_frame, 1);
        m_index = quint16(address + 1);
        send(QByteArray(1, char(monitorRead(address))), QStringLiteral("data"));
        break;
    }
    case 0x49: {
        const quint16 address = address16(m_frame, 1);
        m_index = quint16(address + 1);
        monitorWrite(address, quint8(m_frame.at(3)));
        break;
    }
    case 0x1A: {
        QByteArray answer;
        answer.append(char(monitorRead(m_index)));
        answer.append(char(monitorRead(quint16(m_index + 1))));
        m_index = quint16(m_index + 2);
        send(answer, QStringLiteral("data"));
        break;
    }
    case 0x19:
        monitorWrite(m_index, quint8(m_frame.at(1)));
        m_index = quint16(m_index + 1);
        break;
    case 0x0C: {
        QByteArray answer;
        answer.append(char(m_config.stackPointer >> 8));
        answer.append(char(m_config.stackPointer & 0xFF));
        send(answer, QStringLiteral("data"));
        break;
    }
    case 0x28: {
        const quint16 sp = m_config.stackPointer;
        const quint16 pc = quint16((m_ram.value(sp + 4u, 0) << 8) | m_ram.value(sp + 5u, 0));
        if ((!m_unlocked && !m_config.runWhileLocked) || pc != m_config.loaderStart || !m_ram.contains(pc)) {
            note(QStringLiteral("RUN refused at %1").arg(pc, 4, 16, QLatin1Char('0')));
            break;
        }
        enterMode(Mode::Hc08Loader);
        send(QByteArray(1, char(m_config.hc08LoaderVersion)), QStringLiteral("startup"), 1000);
        break;
    }
    }
}

unsigned char SimAmplifier::monitorRead(quint16 address) const
{
    if (address == kSecurityStatus)
        return m_unlocked ? 0x45 : 0x05;
    if (address == kConfigRegister)
        return m_config.az60a ? 0x08 : 0x00;
    return m_ram.value(address, 0x00);
}

void SimAmplifier::monitorWrite(quint16 address, unsigned char value)
{
    m_ram.insert(address, value);
    if (address == kPllProgram) {
        m_pllV = value;
        m_pllStage = m_pllStage == 1 ? 2 : 0;
    } else if (address == kPllBandwidth) {
        m_pllStage = (m_pllStage == 2 && value == 0x80) ? 3 : 0;
    } else if (address == kPllControl) {
        if (value == 0x00) {
            m_pllStage = 1;
        } else if (value == 0x20 && m_pllStage == 3) {
            m_pllStage = 4;
        } else if (value == 0x30 && m_pllStage == 4) {
            // The echo of this byte still goes out at the old speed.
            m_monitorSpeed = (m_pllV >> 4) * 2215;
            m_pllStage = 0;
            note(QStringLiteral("PLL: line at %1 baud").arg(m_monitorSpeed));
        } else {
            m_pllStage = 0;
        }
    }
}

void SimAmplifier::hc08LoaderByte(unsigned char byte)
{
    send(QByteArray(1, char(byte)), QStringLiteral("echo"));
    if (m_frame.isEmpty()) {
        if (byte == 0x02) {
            m_handshake = true;
            send(QByteArray(1, char(0x21)), QStringLiteral("handshake"));
        } else if (m_handshake && (byte == '>' || byte == '<')) {
            m_frame.append(char(byte));
        }
        return;
    }
    m_frame.append(char(byte));
    if (m_frame.size() < 7)
        return;
    const int count = (int(quint8(m_frame.at(4))) << 8) | quint8(m_frame.at(5));
    if (m_frame.at(0) == '<') {
        hc08Read();
    } else if (m_frame.size() == 7 + count) {
        hc08Write();
    } else {
        return;
    }
    m_frame.clear();
    m_handshake = false;
}

void SimAmplifier::hc08Write()
{
    const int count = (int(quint8(m_frame.at(4))) << 8) | quint8(m_frame.at(5));
    loaderWrite(m_frame.at(1), address16(m_frame, 2), m_frame.mid(7, count), quint8(m_frame.at(6)));
}

void SimAmplifier::hc08Read()
{
    const int count = (int(quint8(m_frame.at(4))) << 8) | quint8(m_frame.at(5));
    loaderRead(m_frame.at(1), address16(m_frame, 2), count);
}

} // namespace serialsim
