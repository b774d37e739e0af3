#include "Ocp1WireMessage.h"

#include "Ocp1TestBytes.h"

namespace {
// Big-endian reads within the bytes; false once past their end.
class Reader
{
public:
    Reader(QByteArray const &bytes, int begin, int end) : m_bytes(bytes), m_at(begin), m_end(end) { }

    template <typename T> bool read(T &value)
    {
        if (m_at + int(sizeof(T)) > m_end) {
            return false;
        }
        std::uint64_t gathered = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            gathered = (gathered << 8) | std::uint8_t(m_bytes[m_at++]);
        }
        value = T(gathered);
        return true;
    }
    bool skip(int count)
    {
        if (count < 0 || m_at + count > m_end) {
            return false;
        }
        m_at += count;
        return true;
    }
    QByteArray rest() const { return m_bytes.mid(m_at, m_end - m_at); }
    int at() const { return m_at; }

private:
    QByteArray const &m_bytes;
    int m_at;
    int m_end;
};

// One message of a PDU of the type, between begin and end.
bool DecodeMessage(QByteArray const &stream, std::uint8_t type, int begin, int end,
                   Ocp1WireMessage &message)
{
    Reader reader(stream, begin + 4, end);
    std::uint8_t count = 0;
    switch (type) {
    case 0:
    case 1:
        message.kind = type == 0 ? Ocp1WireMessage::Command
                                 : Ocp1WireMessage::CommandResponseRequired;
        if (!reader.read(message.handle) || !reader.read(message.target) ||
            !reader.read(message.level) || !reader.read(message.index) || !reader.read(count)) {
            return false;
        }
        message.parameters = reader.rest();
        return true;
    case 2: {
        message.kind = Ocp1WireMessage::Notification;
        std::uint16_t context = 0;
        if (!reader.read(message.target) || !reader.read(message.level) ||
            !reader.read(message.index) || !reader.read(count) || !reader.read(context) ||
            !reader.skip(context)) {
            return false;
        }
        message.parameters = reader.rest();
        if (!reader.read(message.emitter) || !reader.read(message.eventLevel) ||
            !reader.read(message.eventIndex)) {
            return false;
        }
        // A property change: the property, its value, then one byte of change type.
        if (message.eventLevel == 1 && message.eventIndex == 1 &&
            reader.read(message.propertyLevel) && reader.read(message.propertyIndex)) {
            message.value = reader.rest();
            message.value.chop(1);
        }
        return true;
    }
    case 3:
        message.kind = Ocp1WireMessage::Response;
        if (!reader.read(message.handle) || !reader.read(message.status) || !reader.read(count)) {
            return false;
        }
        message.parameters = reader.rest();
        return true;
    default:
        return false;
    }
}
} // namespace

QList<Ocp1WireMessage> Ocp1WireMessage::decode(QByteArray const &stream, bool *whole)
{
    QList<Ocp1WireMessage> messages;
    bool complete = true;
    int at = 0;
    while (at < stream.size() && complete) {
        // Sync byte, then protocol version, PDU size (from the version on), type and count.
        Reader header(stream, at, stream.size());
        std::uint8_t sync = 0;
        std::uint16_t version = 0;
        std::uint32_t size = 0;
        std::uint8_t type = 0;
        std::uint16_t count = 0;
        if (!header.read(sync) || sync != 0x3b || !header.read(version) || !header.read(size) ||
            !header.read(type) || !header.read(count) || size < 9 ||
            std::int64_t(at) + 1 + size > stream.size()) {
            complete = false;
            break;
        }
        int const end = at + 1 + int(size);
        if (type == 4) {
            messages << Ocp1WireMessage();
        } else {
            int message = header.at();
            for (std::uint16_t i = 0; i < count && complete; ++i) {
                Reader sizeReader(stream, message, end);
                std::uint32_t messageSize = 0;
                Ocp1WireMessage decoded;
                complete = sizeReader.read(messageSize) && messageSize >= 4 &&
                    std::int64_t(message) + messageSize <= end &&
                    DecodeMessage(stream, type, message, message + int(messageSize), decoded);
                if (complete) {
                    messages << decoded;
                    message += int(messageSize);
                }
            }
        }
        at = end;
    }
    if (whole != nullptr) {
        *whole = complete;
    }
    return messages;
}

float Ocp1WireMessage::floatAt(QByteArray const &bytes, int offset)
{
    float value = 0.0f;
    if (offset < 0 || !Ocp1Unmarshal(bytes.mid(offset, 4), value)) {
        return 0.0f;
    }
    return value;
}
