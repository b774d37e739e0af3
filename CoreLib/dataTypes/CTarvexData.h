#pragma once

#include "strund_global.h"

#include <QByteArray>

#include <cstddef>
#include <memory>

namespace quorvel::CoreLib::DataTypes {

struct qvIIRParam;

// One Tarvex data set: per-way gain, delay, FIR coefficients, IIR stages and trim
// stages of a loudspeaker, with the header of its binary blob. Every operation reports
// success as a boolean; values are carried as given (no checksum, no processing).
//
// Way, position and stage indices are zero-based. The filter operations take a setting:
// a negative setting addresses the IIR stages, 0 or more the trim stages of that setting.
class STRUND_EXPORT CTarvexData
{
public:
    static constexpr quint16 defaultMajorVersion = 7;
    static constexpr quint32 endianMarker = 0x69696969;
    static constexpr unsigned maxFirCoefficientCount = 1024;
    static constexpr unsigned maxIirStageCount = 8;
    static constexpr unsigned maxTrimStageCount = 8;

    CTarvexData();
    // Reads the blob as fromBlob does; the result is dropped.
    explicit CTarvexData(const QByteArray &blob);
    CTarvexData(const unsigned char *blob, std::size_t length);
    CTarvexData(const CTarvexData &) = delete;
    ~CTarvexData();

    CTarvexData &operator=(const CTarvexData &other);
    bool operator==(const CTarvexData &other) const;
    bool operator!=(const CTarvexData &other) const { return !(*this == other); }

    void initializeMembers();

    // Reads a blob of the given length. False (and the data set unchanged) for a null or
    // too short blob, a major version below 4 or an over-limit count.
    bool fromBlob(const unsigned char *blob, std::size_t length);
    bool fromBlob(const QByteArray &blob);
    // Writes the blob; false when the buffer is null or smaller than size().
    bool toBlob(unsigned char *buffer, std::size_t capacity) const;
    // Writes the blob into a byte array of exactly size() bytes.
    bool toBlob(QByteArray &blob) const;

    std::size_t size() const;
    static constexpr std::size_t headerSize() { return 256; }
    static constexpr std::size_t nameLength() { return 16; }
    static constexpr std::size_t commentLength() { return 128; }
    static constexpr std::size_t sessionIdSize() { return 16; }

    bool setMajorVersion(quint16 version);
    bool majorVersion(quint16 &version) const;
    bool setMinorVersion(quint16 version);
    bool minorVersion(quint16 &version) const;
    bool setSessionID(const unsigned char *sessionId);
    bool sessionID(unsigned char *sessionId) const;
    bool setName(const char *name);
    bool name(char *name) const;
    bool setComment(const char *comment);
    bool comment(char *comment) const;
    bool setChecksum(quint32 value);
    bool checksum(quint32 &value) const;
    bool setDeviceType(quint32 value);
    bool deviceType(quint32 &value) const;
    bool setSpeakerId(quint32 value);
    bool speakerId(quint32 &value) const;
    bool setFormat(quint32 value);
    bool format(quint32 &value) const;
    bool setControl(quint32 value);
    bool control(quint32 &value) const;
    // The blob's byte order is fixed: setting it is a programming error.
    bool setEndian(quint32 value);
    bool endian(quint32 &value) const;

    bool setWayCount(unsigned count);
    bool wayCount(unsigned &count) const;
    bool setFirCoefficientCount(unsigned count);
    bool firCoefficientCount(unsigned &count) const;
    bool setIirStageCount(unsigned count);
    bool iirStageCount(unsigned &count) const;
    bool setTrimStageCount(unsigned count);
    bool trimStageCount(unsigned &count) const;
    bool setTrimSettingCount(unsigned count);
    bool trimSettingCount(unsigned &count) const;
    bool setTrimOffIndex(unsigned index);
    bool trimOffIndex(unsigned &index) const;

    bool setGain(float value, unsigned way);
    bool gain(float &value, unsigned way) const;
    bool setDelay(unsigned value, unsigned way);
    bool delay(unsigned &value, unsigned way) const;
    bool setFirCoefficient(unsigned position, qint32 value, unsigned way);
    bool firCoefficient(unsigned position, qint32 &value, unsigned way) const;

    bool setIirFilterType(unsigned stage, unsigned type, unsigned way, int setting = -1);
    bool iirFilterType(unsigned stage, unsigned &type, unsigned way, int setting = -1) const;
    bool setIirFilterFrequency(unsigned stage, float value, unsigned way, int setting = -1);
    bool iirFilterFrequency(unsigned stage, float &value, unsigned way, int setting = -1) const;
    bool setIirFilterQ(unsigned stage, float value, unsigned way, int setting = -1);
    bool iirFilterQ(unsigned stage, float &value, unsigned way, int setting = -1) const;
    bool setIirFilterGain(unsigned stage, float value, unsigned way, int setting = -1);
    bool iirFilterGain(unsigned stage, float &value, unsigned way, int setting = -1) const;
    bool setIirFilterParams(unsigned stage, unsigned type, float frequency, float q, float gain,
                            unsigned way, int setting = -1);
    bool iirFilterParams(unsigned stage, unsigned &type, float &frequency, float &q, float &gain,
                         unsigned way, int setting = -1) const;

private:
    struct SData;

    const qvIIRParam *stageAt(unsigned stage, unsigned way, int setting) const;
    qvIIRParam *stageAt(unsigned stage, unsigned way, int setting);
    template<typename T>
    bool setStageField(T qvIIRParam::*field, T value, unsigned stage, unsigned way, int setting);
    template<typename T>
    bool stageField(T qvIIRParam::*field, T &value, unsigned stage, unsigned way,
                    int setting) const;
    void checkInvariant() const;

    std::unique_ptr<SData> m_data;
};

} // namespace quorvel::CoreLib::DataTypes
