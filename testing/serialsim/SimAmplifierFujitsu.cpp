// Boot ROM and loader of the Fujitsu controllers (Mirra, Kelo).
#include "SimAmplifier.h"

namespace serialsim {

namespace {
constexpr unsigned char kStatusOk = 0x06;
constexpr unsigned char kUnknownCommand = 0xEA;
constexpr unsigned char kChecksumFailure = 0xE8;
constexpr unsigned char kWrongAddress = 0xE6;
constexpr qint64 kFrameUs = 500; // loader work on an ordinary frame
constexpr quint32 kPsdStart = 0xF00000;
constexpr quint32 kPsdEnd = 0xF40000;

quint32 address24(const QByteArray &frame)
{
    return (quint32(quint8(frame.at(2))) << 16) | (quint32(quint8(frame.at(3))) << 8)
        | quint8(frame.at(4));
}

int count16(const QByteArray &frame, int at)
{
    return (int(quint8(frame.at(at))) << 8) | quint8(frame.at(at + 1));
}
} // namespace

void SimAmplifier::bootRomByte(unsigned char byte)
{
    if (m_frame.isEmpty()) {
        if (byte == 0x18) {
            send(QByteArray(1, char(0x11)), QStringLiteral("probe"));
            return;
        }
        if (byte != 0x00 && byte != 0x40)
            return;
    }
    m_frame.append(char(byte));
    if (quint8(m_frame.at(0)) == 0x40) {
        if (m_frame.size() == 5) {
            note(QStringLiteral("boot ROM starts the program"));
            enterMode(Mode::FujitsuLoader);
        }
        return;
    }
    if (m_frame.size() < 5)
        return;
    const quint32 address = (quint32(quint8(m_frame.at(1))) << 8) | quint8(m_frame.at(2));
    const int count = count16(m_frame, 3);
    if (m_frame.size() < 5 + count + 1)
        return;
    const unsigned char sum = sum8(m_frame, 1, 4 + count);
    const bool good = sum == quint8(m_frame.at(5 + count));
    if (good) {
        for (int i = 0; i < count; ++i)
            m_ram.insert(address + quint32(i), quint8(m_frame.at(5 + i)));
    } else {
        note(QStringLiteral("boot ROM block checksum error"));
    }
    m_frame.clear();
    send(QByteArray(1, char(good ? 0x01 : 0x00)), QStringLiteral("block"));
}

void SimAmplifier::fujitsuLoaderByte(unsigned char byte)
{
    if (m_frame.isEmpty()) {
        if (byte == 0x02) {
            m_handshake = true;
            send(QByteArray(1, char(0x21)), QStringLiteral("handshake"));
        } else if (byte == '?') {
            send(m_config.loaderVersion + QByteArray(1, '\0'), QStringLiteral("version"));
        } else if (m_handshake && (byte == '>' || byte == '<')) {
            m_frame.append(char(byte));
        }
        return;
    }
    m_frame.append(char(byte));
    if (m_frame.size() < 8)
        return;
    if (m_frame.at(0) == '<') {
        fujitsuRead();
    } else if (m_frame.size() == 8 + count16(m_frame, 5)) {
        fujitsuWrite();
    } else {
        return;
    }
    m_frame.clear();
    m_handshake = false;
}

void SimAmplifier::fujitsuWrite()
{
    const char command = m_frame.at(1);
    const quint32 address = address24(m_frame);
    const int count = count16(m_frame, 5);
    const QByteArray data = m_frame.mid(8, count);
    const QByteArray accepted = m_config.model == Model::Kelo ? "fFmEKSU" : "fFmEKSP";
    unsigned char status = kStatusOk;
    qint64 delayUs = kFrameUs;
    const bool inPsd = address >= kPsdStart && address < kPsdEnd;
    if (!accepted.contains(command)) {
        status = kUnknownCommand;
    } else if (sum8(data, 0, count) != quint8(m_frame.at(7))) {
        status = kChecksumFailure;
    } else if ((command == 'F' && (!inPsd || address + quint32(count) > kPsdEnd))
               || (command == 'f' && inPsd)) {
        status = kWrongAddress;
    } else if (command == 'K' || command == 'S' || command == 'P') {
        m_erases.append({command, address});
        delayUs = qint64(m_config.eraseMs) * 1000;
    } else if (command == 'U') {
        m_clockWrites.append(data);
    } else {
        QMap<quint32, unsigned char> &memory = command == 'E' ? m_eeprom : m_flash;
        for (int i = 0; i < count; ++i)
            memory.insert(address + quint32(i), quint8(data.at(i)));
    }
    send(QByteArray(1, char(status)), QStringLiteral("status"), delayUs);
}

void SimAmplifier::fujitsuRead()
{
    const char command = m_frame.at(1);
    const quint32 address = address24(m_frame);
    const int count = count16(m_frame, 5);
    const QMap<quint32, unsigned char> &memory = command == 'E' ? m_eeprom : m_flash;
    QByteArray answer;
    for (int i = 0; i < count; ++i)
        answer.append(char(memory.value(address + quint32(i), 0xFF)));
    answer.append(char(sum8(answer, 0, count)));
    answer.append(char(kStatusOk));
    send(answer, QStringLiteral("read"), kFrameUs);
}

} // namespace serialsim
