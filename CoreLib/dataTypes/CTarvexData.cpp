#include "CTarvexData.h"

#include "qvIIRParam.h"

#include <QtEndian>

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace quorvel::CoreLib::DataTypes {

namespace {

// Number of trim settings version 5 carries per way, whatever the data set holds.
constexpr unsigned version5TrimSettings = 3;
constexpr std::size_t wayFixedBytes = 8; // gain and delay
constexpr std::size_t coefficientBytes = 4;
constexpr std::size_t stageBytes = 16;
constexpr std::size_t headerReserved1 = 8;
constexpr std::size_t headerReserved2 = 40;

bool multiply(std::size_t a, std::size_t b, std::size_t &result)
{
    return !__builtin_mul_overflow(a, b, &result);
}

bool add(std::size_t a, std::size_t b, std::size_t &result)
{
    return !__builtin_add_overflow(a, b, &result);
}

// Element count of a table of a * b * c entries; false on overflow.
bool tableSize(std::size_t a, std::size_t b, std::size_t c, std::size_t &result)
{
    std::size_t ab = 0;
    return multiply(a, b, ab) && multiply(ab, c, result);
}

unsigned blobTrimSettings(quint16 majorVersion, unsigned settingCount)
{
    return majorVersion == 5 ? version5TrimSettings : settingCount;
}

// Blob size for the given layout; false when it does not fit a size_t.
bool blobSize(quint16 majorVersion, unsigned ways, unsigned firCount, unsigned iirCount,
              unsigned trimStages, unsigned trimSettings, std::size_t &result)
{
    const std::size_t perWay =
        wayFixedBytes + coefficientBytes * firCount + stageBytes * std::size_t(iirCount);
    std::size_t wayBytes = 0;
    if (!multiply(ways, perWay, wayBytes) || !add(CTarvexData::headerSize(), wayBytes, result)) {
        return false;
    }
    if (majorVersion < 5) {
        return true;
    }
    std::size_t trimEntries = 0;
    std::size_t trimBytes = 0;
    return tableSize(ways, trimStages, blobTrimSettings(majorVersion, trimSettings), trimEntries) &&
        multiply(trimEntries, stageBytes, trimBytes) && add(result, trimBytes, result);
}

template<typename T> bool tryReserve(std::vector<T> &table, std::size_t count)
{
    try {
        table.reserve(count);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Copies a zero-terminated text of at most length - 1 characters and zero-fills the
// rest of them; the last byte of the buffer is left as it is.
void copyText(char *target, const char *source, std::size_t length)
{
    std::size_t i = 0;
    for (; i < length - 1 && source[i] != '\0'; ++i) {
        target[i] = source[i];
    }
    for (; i < length - 1; ++i) {
        target[i] = '\0';
    }
}

template<typename T> bool store(T &field, T value)
{
    field = value;
    return true;
}

template<typename T> bool load(const T &field, T &value)
{
    value = field;
    return true;
}

bool sameStage(const qvIIRParam &a, const qvIIRParam &b)
{
    return a.m_type == b.m_type && a.m_frequency == b.m_frequency && a.m_q == b.m_q &&
        a.m_gain == b.m_gain;
}

// Little-endian writer into a buffer the caller has sized.
class CBlobWriter
{
public:
    explicit CBlobWriter(unsigned char *pos)
        : m_pos(pos)
    { }

    void u16(quint16 value)
    {
        qToLittleEndian(value, m_pos);
        m_pos += 2;
    }
    void u32(quint32 value)
    {
        qToLittleEndian(value, m_pos);
        m_pos += 4;
    }
    void f32(float value)
    {
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        u32(bits);
    }
    void bytes(const void *data, std::size_t length)
    {
        std::memcpy(m_pos, data, length);
        m_pos += length;
    }
    void zeros(std::size_t length)
    {
        std::memset(m_pos, 0, length);
        m_pos += length;
    }
    void stage(const qvIIRParam &stage)
    {
        u32(stage.m_type);
        f32(stage.m_frequency);
        f32(stage.m_q);
        f32(stage.m_gain);
    }

private:
    unsigned char *m_pos;
};

// Little-endian reader; the caller has checked the length beforehand.
class CBlobReader
{
public:
    explicit CBlobReader(const unsigned char *pos)
        : m_pos(pos)
    { }

    quint16 u16()
    {
        const quint16 value = qFromLittleEndian<quint16>(m_pos);
        m_pos += 2;
        return value;
    }
    quint32 u32()
    {
        const quint32 value = qFromLittleEndian<quint32>(m_pos);
        m_pos += 4;
        return value;
    }
    float f32()
    {
        const quint32 bits = u32();
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    void bytes(void *data, std::size_t length)
    {
        std::memcpy(data, m_pos, length);
        m_pos += length;
    }
    void skip(std::size_t length) { m_pos += length; }
    qvIIRParam stage()
    {
        qvIIRParam stage;
        stage.m_type = u32();
        stage.m_frequency = f32();
        stage.m_q = f32();
        stage.m_gain = f32();
        return stage;
    }

private:
    const unsigned char *m_pos;
};

} // namespace

struct CTarvexData::SData
{
    struct SHeader
    {
        quint16 m_majorVersion = CTarvexData::defaultMajorVersion;
        quint16 m_minorVersion = 0;
        char m_comment[128] = {};
        char m_name[16] = {};
        quint32 m_deviceType = 0;
        quint32 m_speakerId = 0;
        quint32 m_endian = CTarvexData::endianMarker;
        quint32 m_format = 0;
        quint32 m_coeffCountFIR = 0;
        quint32 m_stageCountIIR = 0;
        quint32 m_control = 0;
        quint32 m_checksum = 0;
        unsigned char m_sessionId[16] = {};
        quint32 m_wayCount = 0;
        quint32 m_stageCountTrim = 0;
        quint32 m_settingCountTrim = version5TrimSettings;
        quint32 m_trimOffIndex = 0;
    };

    SHeader m_header;
    std::vector<float> m_gains;
    std::vector<quint32> m_delays;
    std::vector<qint32> m_coeffsFIR;
    std::vector<qvIIRParam> m_stagesIIR;
    std::vector<qvIIRParam> m_stagesTrim;

    // Trim stage as the blob carries it: settings the table does not hold read as zero.
    qvIIRParam blobTrimStage(unsigned way, unsigned setting, unsigned stage) const
    {
        if (setting >= m_header.m_settingCountTrim) {
            return qvIIRParam();
        }
        const std::size_t row = std::size_t(way) * m_header.m_settingCountTrim + setting;
        return m_stagesTrim[row * m_header.m_stageCountTrim + stage];
    }

    std::size_t trimEntries(unsigned ways, unsigned stages, unsigned settings) const
    {
        std::size_t count = 0;
        return tableSize(ways, stages, settings, count) ? count : SIZE_MAX;
    }

    // Resizes the trim table to the given counts; false (nothing changed) when it
    // cannot be held.
    bool resizeTrim(unsigned ways, unsigned stages, unsigned settings)
    {
        const std::size_t count = trimEntries(ways, stages, settings);
        if (count == SIZE_MAX || !tryReserve(m_stagesTrim, count)) {
            return false;
        }
        m_stagesTrim.resize(count);
        return true;
    }
};

CTarvexData::CTarvexData()
    : m_data(std::make_unique<SData>())
{ }

CTarvexData::CTarvexData(const QByteArray &blob)
    : CTarvexData()
{
    fromBlob(blob);
}

CTarvexData::CTarvexData(const unsigned char *blob, std::size_t length)
    : CTarvexData()
{
    fromBlob(blob, length);
}

CTarvexData::~CTarvexData() = default;

CTarvexData &CTarvexData::operator=(const CTarvexData &other)
{
    if (this == &other) {
        return *this;
    }
    SData &d = *m_data;
    const SData &o = *other.m_data;
    const SData::SHeader mine = d.m_header;
    d.m_header = o.m_header;
    std::memcpy(d.m_header.m_name, mine.m_name, sizeof mine.m_name);
    std::memcpy(d.m_header.m_comment, mine.m_comment, sizeof mine.m_comment);
    copyText(d.m_header.m_name, o.m_header.m_name, nameLength());
    copyText(d.m_header.m_comment, o.m_header.m_comment, commentLength());
    d.m_gains = o.m_gains;
    d.m_delays = o.m_delays;
    d.m_coeffsFIR = o.m_coeffsFIR;
    d.m_stagesIIR = o.m_stagesIIR;
    if (o.m_header.m_majorVersion >= 5) {
        d.m_stagesTrim = o.m_stagesTrim;
    } else {
        // Trim fields play no role below version 5: keep ours, sized to the new way count.
        d.m_header.m_stageCountTrim = mine.m_stageCountTrim;
        d.m_header.m_settingCountTrim = mine.m_settingCountTrim;
        d.m_header.m_trimOffIndex = mine.m_trimOffIndex;
        if (!d.resizeTrim(d.m_header.m_wayCount, mine.m_stageCountTrim, mine.m_settingCountTrim)) {
            d.m_header.m_stageCountTrim = 0;
            d.m_stagesTrim.clear();
        }
    }
    return *this;
}

bool CTarvexData::operator==(const CTarvexData &other) const
{
    const SData &a = *m_data;
    const SData &b = *other.m_data;
    const SData::SHeader &ha = a.m_header;
    const SData::SHeader &hb = b.m_header;
    if (ha.m_majorVersion != hb.m_majorVersion) {
        return false;
    }
    const quint16 version = ha.m_majorVersion;
    if (ha.m_minorVersion != hb.m_minorVersion || ha.m_deviceType != hb.m_deviceType ||
        ha.m_speakerId != hb.m_speakerId || ha.m_format != hb.m_format ||
        ha.m_coeffCountFIR != hb.m_coeffCountFIR || ha.m_stageCountIIR != hb.m_stageCountIIR ||
        ha.m_control != hb.m_control || ha.m_checksum != hb.m_checksum ||
        ha.m_wayCount != hb.m_wayCount ||
        std::memcmp(ha.m_sessionId, hb.m_sessionId, sizeof ha.m_sessionId) != 0) {
        return false;
    }
    if (version >= 5 && ha.m_stageCountTrim != hb.m_stageCountTrim) {
        return false;
    }
    if (version >= 6 &&
        (ha.m_settingCountTrim != hb.m_settingCountTrim ||
         ha.m_trimOffIndex != hb.m_trimOffIndex)) {
        return false;
    }
    if (std::memcmp(ha.m_name, hb.m_name, sizeof ha.m_name) != 0 ||
        std::memcmp(ha.m_comment, hb.m_comment, sizeof ha.m_comment) != 0) {
        return false;
    }
    const unsigned settings = blobTrimSettings(version, ha.m_settingCountTrim);
    for (unsigned way = 0; way < ha.m_wayCount; ++way) {
        if (a.m_gains[way] != b.m_gains[way] || a.m_delays[way] != b.m_delays[way]) {
            return false;
        }
        for (unsigned i = 0; i < ha.m_coeffCountFIR; ++i) {
            const std::size_t index = std::size_t(way) * ha.m_coeffCountFIR + i;
            if (a.m_coeffsFIR[index] != b.m_coeffsFIR[index]) {
                return false;
            }
        }
        for (unsigned i = 0; i < ha.m_stageCountIIR; ++i) {
            const std::size_t index = std::size_t(way) * ha.m_stageCountIIR + i;
            if (!sameStage(a.m_stagesIIR[index], b.m_stagesIIR[index])) {
                return false;
            }
        }
        if (version < 5) {
            continue;
        }
        for (unsigned s = 0; s < settings; ++s) {
            for (unsigned i = 0; i < ha.m_stageCountTrim; ++i) {
                if (!sameStage(a.blobTrimStage(way, s, i), b.blobTrimStage(way, s, i))) {
                    return false;
                }
            }
        }
    }
    return true;
}

void CTarvexData::initializeMembers()
{
    m_data = std::make_unique<SData>();
}

bool CTarvexData::fromBlob(const QByteArray &blob)
{
    return fromBlob(reinterpret_cast<const unsigned char *>(blob.constData()),
                    std::size_t(blob.size()));
}

bool CTarvexData::fromBlob(const unsigned char *blob, std::size_t length)
{
    if (!blob || length < headerSize()) {
        return false;
    }
    CBlobReader reader(blob);
    SData read;
    SData::SHeader &h = read.m_header;
    h.m_majorVersion = reader.u16();
    if (h.m_majorVersion < 4) {
        return false;
    }
    h.m_minorVersion = reader.u16();
    reader.bytes(h.m_sessionId, sizeof h.m_sessionId);
    h.m_checksum = reader.u32();
    reader.bytes(h.m_name, sizeof h.m_name);
    reader.bytes(h.m_comment, sizeof h.m_comment);
    h.m_deviceType = reader.u32();
    h.m_speakerId = reader.u32();
    h.m_format = reader.u32();
    reader.skip(headerReserved1);
    h.m_control = reader.u32();
    h.m_coeffCountFIR = reader.u32();
    h.m_stageCountIIR = reader.u32();
    h.m_wayCount = reader.u32();
    const quint32 trimStages = reader.u32();
    const quint32 trimSettings = reader.u32();
    const quint32 trimOffIndex = reader.u32();
    reader.skip(headerReserved2);
    if (h.m_majorVersion >= 5) {
        h.m_stageCountTrim = trimStages;
    }
    if (h.m_majorVersion >= 6) {
        h.m_settingCountTrim = trimSettings;
        h.m_trimOffIndex = trimOffIndex;
    }
    if (h.m_coeffCountFIR > maxFirCoefficientCount || h.m_stageCountIIR > maxIirStageCount ||
        h.m_stageCountTrim > maxTrimStageCount) {
        return false;
    }
    std::size_t needed = 0;
    if (!blobSize(h.m_majorVersion, h.m_wayCount, h.m_coeffCountFIR, h.m_stageCountIIR,
                  h.m_stageCountTrim, h.m_settingCountTrim, needed) ||
        needed > length) {
        return false;
    }

    // The length check bounds every table by the blob's own size.
    const std::size_t ways = h.m_wayCount;
    try {
        read.m_gains.resize(ways);
        read.m_delays.resize(ways);
        read.m_coeffsFIR.resize(ways * h.m_coeffCountFIR);
        read.m_stagesIIR.resize(ways * h.m_stageCountIIR);
        read.m_stagesTrim.resize(
            read.trimEntries(h.m_wayCount, h.m_stageCountTrim, h.m_settingCountTrim));
    } catch (const std::exception &) {
        return false;
    }
    auto fir = read.m_coeffsFIR.begin();
    auto iir = read.m_stagesIIR.begin();
    auto trim = read.m_stagesTrim.begin();
    const std::size_t trimPerWay = read.trimEntries(1, h.m_stageCountTrim, h.m_settingCountTrim);
    for (std::size_t way = 0; way < ways; ++way) {
        read.m_gains[way] = reader.f32();
        read.m_delays[way] = reader.u32();
        for (unsigned i = 0; i < h.m_coeffCountFIR; ++i) {
            *fir++ = qint32(reader.u32());
        }
        for (unsigned i = 0; i < h.m_stageCountIIR; ++i) {
            *iir++ = reader.stage();
        }
        if (h.m_majorVersion >= 5) {
            for (std::size_t i = 0; i < trimPerWay; ++i) {
                *trim++ = reader.stage();
            }
        }
    }
    *m_data = std::move(read);
    return true;
}

bool CTarvexData::toBlob(QByteArray &blob) const
{
    const std::size_t length = size();
    if (length > std::size_t(INT_MAX)) {
        return false;
    }
    blob.resize(int(length));
    return toBlob(reinterpret_cast<unsigned char *>(blob.data()), length);
}

bool CTarvexData::toBlob(unsigned char *buffer, std::size_t capacity) const
{
    if (!buffer || capacity < size()) {
        return false;
    }
    const SData &d = *m_data;
    const SData::SHeader &h = d.m_header;
    const quint16 version = h.m_majorVersion;
    CBlobWriter writer(buffer);
    writer.u16(version);
    writer.u16(h.m_minorVersion);
    writer.bytes(h.m_sessionId, sizeof h.m_sessionId);
    writer.u32(h.m_checksum);
    writer.bytes(h.m_name, sizeof h.m_name);
    writer.bytes(h.m_comment, sizeof h.m_comment);
    writer.u32(h.m_deviceType);
    writer.u32(h.m_speakerId);
    writer.u32(h.m_format);
    writer.zeros(headerReserved1);
    writer.u32(h.m_control);
    writer.u32(h.m_coeffCountFIR);
    writer.u32(h.m_stageCountIIR);
    writer.u32(h.m_wayCount);
    writer.u32(version >= 5 ? h.m_stageCountTrim : 0);
    writer.u32(version >= 6 ? h.m_settingCountTrim : version5TrimSettings);
    writer.u32(version >= 6 ? h.m_trimOffIndex : 0);
    writer.zeros(headerReserved2);

    const unsigned settings = blobTrimSettings(version, h.m_settingCountTrim);
    auto fir = d.m_coeffsFIR.cbegin();
    auto iir = d.m_stagesIIR.cbegin();
    for (unsigned way = 0; way < h.m_wayCount; ++way) {
        writer.f32(d.m_gains[way]);
        writer.u32(d.m_delays[way]);
        for (unsigned i = 0; i < h.m_coeffCountFIR; ++i) {
            writer.u32(quint32(*fir++));
        }
        for (unsigned i = 0; i < h.m_stageCountIIR; ++i) {
            writer.stage(*iir++);
        }
        if (version < 5) {
            continue;
        }
        for (unsigned s = 0; s < settings; ++s) {
            for (unsigned i = 0; i < h.m_stageCountTrim; ++i) {
                writer.stage(d.blobTrimStage(way, s, i));
            }
        }
    }
    return true;
}

void CTarvexData::checkInvariant() const
{
    const SData &d = *m_data;
    const SData::SHeader &h = d.m_header;
    const std::size_t ways = h.m_wayCount;
    Q_ASSERT_X(d.m_gains.size() == ways && d.m_delays.size() == ways &&
                   d.m_coeffsFIR.size() == ways * h.m_coeffCountFIR &&
                   d.m_stagesIIR.size() == ways * h.m_stageCountIIR &&
                   d.m_stagesTrim.size() ==
                       d.trimEntries(h.m_wayCount, h.m_stageCountTrim, h.m_settingCountTrim),
               "CTarvexData", "table size out of step with its counts");
}

std::size_t CTarvexData::size() const
{
    checkInvariant();
    const SData::SHeader &h = m_data->m_header;
    std::size_t result = 0;
    const bool fits = blobSize(h.m_majorVersion, h.m_wayCount, h.m_coeffCountFIR, h.m_stageCountIIR,
                               h.m_stageCountTrim, h.m_settingCountTrim, result);
    Q_ASSERT_X(fits, "CTarvexData::size", "blob size overflow");
    return fits ? result : SIZE_MAX;
}

bool CTarvexData::setMajorVersion(quint16 version)
{
    if (version < 4) {
        return false;
    }
    m_data->m_header.m_majorVersion = version;
    return true;
}

bool CTarvexData::majorVersion(quint16 &version) const
{
    return load(m_data->m_header.m_majorVersion, version);
}

bool CTarvexData::setMinorVersion(quint16 version)
{
    return store(m_data->m_header.m_minorVersion, version);
}

bool CTarvexData::minorVersion(quint16 &version) const
{
    return load(m_data->m_header.m_minorVersion, version);
}

bool CTarvexData::setSessionID(const unsigned char *sessionId)
{
    if (!sessionId) {
        return false;
    }
    std::memcpy(m_data->m_header.m_sessionId, sessionId, sessionIdSize());
    return true;
}

bool CTarvexData::sessionID(unsigned char *sessionId) const
{
    if (!sessionId) {
        return false;
    }
    std::memcpy(sessionId, m_data->m_header.m_sessionId, sessionIdSize());
    return true;
}

bool CTarvexData::setName(const char *name)
{
    if (!name) {
        return false;
    }
    copyText(m_data->m_header.m_name, name, nameLength());
    return true;
}

bool CTarvexData::name(char *name) const
{
    if (!name) {
        return false;
    }
    std::memcpy(name, m_data->m_header.m_name, nameLength());
    return true;
}

bool CTarvexData::setComment(const char *comment)
{
    if (!comment) {
        return false;
    }
    copyText(m_data->m_header.m_comment, comment, commentLength());
    return true;
}

bool CTarvexData::comment(char *comment) const
{
    if (!comment) {
        return false;
    }
    std::memcpy(comment, m_data->m_header.m_comment, commentLength());
    return true;
}

bool CTarvexData::setChecksum(quint32 value)
{
    return store(m_data->m_header.m_checksum, value);
}

bool CTarvexData::checksum(quint32 &value) const
{
    return load(m_data->m_header.m_checksum, value);
}

bool CTarvexData::setDeviceType(quint32 value)
{
    return store(m_data->m_header.m_deviceType, value);
}

bool CTarvexData::deviceType(quint32 &value) const
{
    return load(m_data->m_header.m_deviceType, value);
}

bool CTarvexData::setSpeakerId(quint32 value)
{
    return store(m_data->m_header.m_speakerId, value);
}

bool CTarvexData::speakerId(quint32 &value) const
{
    return load(m_data->m_header.m_speakerId, value);
}

bool CTarvexData::setFormat(quint32 value)
{
    return store(m_data->m_header.m_format, value);
}

bool CTarvexData::format(quint32 &value) const
{
    return load(m_data->m_header.m_format, value);
}

bool CTarvexData::setControl(quint32 value)
{
    return store(m_data->m_header.m_control, value);
}

bool CTarvexData::control(quint32 &value) const
{
    return load(m_data->m_header.m_control, value);
}

bool CTarvexData::setEndian(quint32 value)
{
    Q_UNUSED(value);
    Q_ASSERT_X(false, "CTarvexData::setEndian", "the blob's byte order is fixed");
    return false;
}

bool CTarvexData::endian(quint32 &value) const
{
    return load(m_data->m_header.m_endian, value);
}

bool CTarvexData::setWayCount(unsigned count)
{
    if (count == 0) {
        return false;
    }
    SData &d = *m_data;
    SData::SHeader &h = d.m_header;
    std::size_t firSize = 0;
    std::size_t iirSize = 0;
    const std::size_t trimSize = d.trimEntries(count, h.m_stageCountTrim, h.m_settingCountTrim);
    // Reserve everything first so that a refusal changes nothing.
    if (!multiply(count, h.m_coeffCountFIR, firSize) ||
        !multiply(count, h.m_stageCountIIR, iirSize) || trimSize == SIZE_MAX ||
        !tryReserve(d.m_gains, count) || !tryReserve(d.m_delays, count) ||
        !tryReserve(d.m_coeffsFIR, firSize) || !tryReserve(d.m_stagesIIR, iirSize) ||
        !tryReserve(d.m_stagesTrim, trimSize)) {
        return false;
    }
    d.m_gains.resize(count);
    d.m_delays.resize(count);
    d.m_coeffsFIR.resize(firSize);
    d.m_stagesIIR.resize(iirSize);
    d.m_stagesTrim.resize(trimSize);
    h.m_wayCount = count;
    return true;
}

bool CTarvexData::wayCount(unsigned &count) const
{
    checkInvariant();
    count = m_data->m_header.m_wayCount;
    return true;
}

bool CTarvexData::setFirCoefficientCount(unsigned count)
{
    if (count > maxFirCoefficientCount) {
        return false;
    }
    SData &d = *m_data;
    d.m_coeffsFIR.resize(std::size_t(d.m_header.m_wayCount) * count);
    d.m_header.m_coeffCountFIR = count;
    return true;
}

bool CTarvexData::firCoefficientCount(unsigned &count) const
{
    checkInvariant();
    count = m_data->m_header.m_coeffCountFIR;
    return true;
}

bool CTarvexData::setIirStageCount(unsigned count)
{
    if (count > maxIirStageCount) {
        return false;
    }
    SData &d = *m_data;
    d.m_stagesIIR.resize(std::size_t(d.m_header.m_wayCount) * count);
    d.m_header.m_stageCountIIR = count;
    return true;
}

bool CTarvexData::iirStageCount(unsigned &count) const
{
    checkInvariant();
    count = m_data->m_header.m_stageCountIIR;
    return true;
}

bool CTarvexData::setTrimStageCount(unsigned count)
{
    SData &d = *m_data;
    SData::SHeader &h = d.m_header;
    if (count > maxTrimStageCount || h.m_majorVersion < 5 ||
        !d.resizeTrim(h.m_wayCount, count, h.m_settingCountTrim)) {
        return false;
    }
    h.m_stageCountTrim = count;
    return true;
}

bool CTarvexData::trimStageCount(unsigned &count) const
{
    checkInvariant();
    const SData::SHeader &h = m_data->m_header;
    if (h.m_majorVersion < 5) {
        return false;
    }
    count = h.m_stageCountTrim;
    return true;
}

bool CTarvexData::setTrimSettingCount(unsigned count)
{
    SData &d = *m_data;
    SData::SHeader &h = d.m_header;
    if (h.m_majorVersion < 6 || !d.resizeTrim(h.m_wayCount, h.m_stageCountTrim, count)) {
        return false;
    }
    h.m_settingCountTrim = count;
    return true;
}

bool CTarvexData::trimSettingCount(unsigned &count) const
{
    checkInvariant();
    const SData::SHeader &h = m_data->m_header;
    if (h.m_majorVersion < 5) {
        return false;
    }
    count = blobTrimSettings(h.m_majorVersion, h.m_settingCountTrim);
    return true;
}

bool CTarvexData::setTrimOffIndex(unsigned index)
{
    SData::SHeader &h = m_data->m_header;
    if (h.m_majorVersion < 6) {
        return false;
    }
    h.m_trimOffIndex = index;
    return true;
}

bool CTarvexData::trimOffIndex(unsigned &index) const
{
    const SData::SHeader &h = m_data->m_header;
    if (h.m_majorVersion < 6) {
        return false;
    }
    index = h.m_trimOffIndex;
    return true;
}

bool CTarvexData::setGain(float value, unsigned way)
{
    if (way >= m_data->m_header.m_wayCount) {
        return false;
    }
    m_data->m_gains[way] = value;
    return true;
}

bool CTarvexData::gain(float &value, unsigned way) const
{
    if (way >= m_data->m_header.m_wayCount) {
        return false;
    }
    value = m_data->m_gains[way];
    return true;
}

bool CTarvexData::setDelay(unsigned value, unsigned way)
{
    if (way >= m_data->m_header.m_wayCount) {
        return false;
    }
    m_data->m_delays[way] = value;
    return true;
}

bool CTarvexData::delay(unsigned &value, unsigned way) const
{
    if (way >= m_data->m_header.m_wayCount) {
        return false;
    }
    value = m_data->m_delays[way];
    return true;
}

bool CTarvexData::setFirCoefficient(unsigned position, qint32 value, unsigned way)
{
    const SData::SHeader &h = m_data->m_header;
    if (way >= h.m_wayCount || position >= h.m_coeffCountFIR) {
        return false;
    }
    m_data->m_coeffsFIR[std::size_t(way) * h.m_coeffCountFIR + position] = value;
    return true;
}

bool CTarvexData::firCoefficient(unsigned position, qint32 &value, unsigned way) const
{
    const SData::SHeader &h = m_data->m_header;
    if (way >= h.m_wayCount || position >= h.m_coeffCountFIR) {
        return false;
    }
    value = m_data->m_coeffsFIR[std::size_t(way) * h.m_coeffCountFIR + position];
    return true;
}

const qvIIRParam *CTarvexData::stageAt(unsigned stage, unsigned way, int setting) const
{
    const SData &d = *m_data;
    const SData::SHeader &h = d.m_header;
    if (way >= h.m_wayCount) {
        return nullptr;
    }
    if (setting < 0) {
        if (stage >= h.m_stageCountIIR) {
            return nullptr;
        }
        return &d.m_stagesIIR[std::size_t(way) * h.m_stageCountIIR + stage];
    }
    if (h.m_majorVersion < 5 || unsigned(setting) >= h.m_settingCountTrim ||
        stage >= h.m_stageCountTrim) {
        return nullptr;
    }
    const std::size_t row = std::size_t(way) * h.m_settingCountTrim + unsigned(setting);
    return &d.m_stagesTrim[row * h.m_stageCountTrim + stage];
}

qvIIRParam *CTarvexData::stageAt(unsigned stage, unsigned way, int setting)
{
    return const_cast<qvIIRParam *>(std::as_const(*this).stageAt(stage, way, setting));
}

template<typename T>
bool CTarvexData::setStageField(T qvIIRParam::*field, T value, unsigned stage, unsigned way,
                                int setting)
{
    qvIIRParam *param = stageAt(stage, way, setting);
    if (param) {
        param->*field = value;
    }
    return param != nullptr;
}

template<typename T>
bool CTarvexData::stageField(T qvIIRParam::*field, T &value, unsigned stage, unsigned way,
                             int setting) const
{
    const qvIIRParam *param = stageAt(stage, way, setting);
    if (param) {
        value = param->*field;
    }
    return param != nullptr;
}

bool CTarvexData::setIirFilterType(unsigned stage, unsigned type, unsigned way, int setting)
{
    return setStageField(&qvIIRParam::m_type, quint32(type), stage, way, setting);
}

bool CTarvexData::iirFilterType(unsigned stage, unsigned &type, unsigned way, int setting) const
{
    return stageField(&qvIIRParam::m_type, type, stage, way, setting);
}

bool CTarvexData::setIirFilterFrequency(unsigned stage, float value, unsigned way, int setting)
{
    return setStageField(&qvIIRParam::m_frequency, value, stage, way, setting);
}

bool CTarvexData::iirFilterFrequency(unsigned stage, float &value, unsigned way, int setting) const
{
    return stageField(&qvIIRParam::m_frequency, value, stage, way, setting);
}

bool CTarvexData::setIirFilterQ(unsigned stage, float value, unsigned way, int setting)
{
    return setStageField(&qvIIRParam::m_q, value, stage, way, setting);
}

bool CTarvexData::iirFilterQ(unsigned stage, float &value, unsigned way, int setting) const
{
    return stageField(&qvIIRParam::m_q, value, stage, way, setting);
}

bool CTarvexData::setIirFilterGain(unsigned stage, float value, unsigned way, int setting)
{
    return setStageField(&qvIIRParam::m_gain, value, stage, way, setting);
}

bool CTarvexData::iirFilterGain(unsigned stage, float &value, unsigned way, int setting) const
{
    return stageField(&qvIIRParam::m_gain, value, stage, way, setting);
}

bool CTarvexData::setIirFilterParams(unsigned stage, unsigned type, float frequency, float q,
                                     float gain, unsigned way, int setting)
{
    qvIIRParam *param = stageAt(stage, way, setting);
    if (param) {
        *param = qvIIRParam { type, frequency, q, gain };
    }
    return param != nullptr;
}

bool CTarvexData::iirFilterParams(unsigned stage, unsigned &type, float &frequency, float &q,
                                  float &gain, unsigned way, int setting) const
{
    const qvIIRParam *param = stageAt(stage, way, setting);
    if (param) {
        type = param->m_type;
        frequency = param->m_frequency;
        q = param->m_q;
        gain = param->m_gain;
    }
    return param != nullptr;
}

} // namespace quorvel::CoreLib::DataTypes
