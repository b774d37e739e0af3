// Boot ROM and loader of the Fujitsu controllers (Mirra, Kelo).
#include "SimAmplifier.h"

namespace serialsim {

namespace {
constexpr unsigned char kStatusOk = 0x06;
// Loader error codes as the HC08 loader sends them.
constexpr int kUnknownCommand = 0x16;
constexpr int kChecksumFailure = 0x18;
constexpr int kWrongAddress = 0x1A;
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
    const int count = count16(m_frame, 5);
    loaderWrite(m_frame.at(1), address24(m_frame), m_frame.mid(8, count), quint8(m_frame.at(7)));
}

void SimAmplifier::fujitsuRead()
{
    loaderRead(m_frame.at(1), address24(m_frame), count16(m_frame, 5));
}

// Frame handling common to both loaders; the Fujitsu codes are the negatives of the HC08's.
void SimAmplifier::loaderWrite(char command, quint32 address, const QByteArray &data,
                               unsigned char sum)
{
    const bool fujitsu = m_config.model != Model::Holma;
    const QByteArray accepted = !fujitsu ? "FMeEK" : m_config.model == Model::Kelo ? "fFmEKSU" : "fFmEKSP";
    const QByteArray erases = fujitsu ? "KSP" : "K";
    const auto code = [fujitsu](int hc08Code) { return char(fujitsu ? -hc08Code : hc08Code); };
    const bool inPsd = address >= kPsdStart && address < kPsdEnd;
    const int count = data.size();
    char status = char(kStatusOk);
    qint64 delayUs = kFrameUs;
    if (!accepted.contains(command)) {
        status = code(kUnknownCommand);
    } else if (sum8(data, 0, count) != sum) {
        status = code(kChecksumFailure);
    } else if (fujitsu && ((command == 'F' && (!inPsd || address + quint32(count) > kPsdEnd))
                           || (command == 'f' && inPsd))) {
        status = code(kWrongAddress);
    } else if (erases.contains(command)) {
        m_erases.append({command, address});
        if (!fujitsu)
            m_config.securityCode.fill(m_config.az60a ? 0xFF : 0x00);
        delayUs = qint64(fujitsu ? m_config.eraseMs : m_config.hc08EraseMs) * 1000;
    } else if (command == 'U') {
        m_clockWrites.append(data);
    } else {
        QMap<quint32, unsigned char> &memory = command == 'E' ? m_eeprom : m_flash;
        for (int i = 0; i < count; ++i)
            memory.insert(address + quint32(i), quint8(data.at(i)));
    }
    send(QByteArray(1, status), QStringLiteral("status"), delayUs);
}

void SimAmplifier::loaderRead(char command, quint32 address, int count)
{
    const QMap<quint32, unsigned char> &memory = command == 'E' ? m_eeprom : m_flash;
    QByteArray answer;
    for (int i = 0; i < count; ++i)
        answer.append(char(memory.value(address + quint32(i), 0xFF)));
    answer.append(char(sum8(answer, 0, count)));
    answer.append(char(kStatusOk));
    send(answer, QStringLiteral("read"), kFrameUs);
}

} // namespace serialsim
