#pragma once

#include "AmpModel.h"
#include "AmpRoutines.h"
#include "VirtualCanBus.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QDateTime>
#include <QString>

#include <memory>
#include <random>

namespace quorvel::Testing {

// One simulated amplifier on a CAN bus, written from the device's side of the protocol:
// idents and stream idents, login level, object requests and writes, id changes and a
// loader with flash. Used through receive() (frame in, frames out) or attached to a virtual
// bus by name and driven by pump(). Not thread-safe; tests drive it from one thread.
class SimulatedCanAmp
{
public:
    struct Config
    {
        quint8 deviceClass = 2;
        quint8 id = 7;
        quint32 guid = 0xA7000004;
        quint8 info = 0;
        quint8 random1 = 0x5A;
        quint8 random2 = 0xC3;
        QString serial = QStringLiteral("00123");
        quint8 loginLevel = 0;
        // Stream ident: loader type (0 none; 66 once StartLoader ran), version, hardware,
        // buffer blocks of 16 bytes.
        quint8 loaderType = 0;
        quint8 loaderVersion = 23;
        quint8 hardwareType = 3;
        quint8 bufferBlocks = 16;
        // Checksum command: answer status 0 with the region's sum as the host computes it
        // from the image (the window's bytes counting 0xFF), instead of comparing with the
        // word stored in the window.
        bool checksumInReply = false;
    };

    // One object: records of size bytes each; a non-zero error code answers every request
    // and write with that error.
    struct ObjectEntry
    {
        quint16 records = 1;
        quint16 size = 2;
        QList<QByteArray> values;
        quint16 errorCode = 0;
        // From a model: the driver object (index into the model's objects, -1 none), its
        // channel, the values a reset restores, and a garbled reply (wrong record number,
        // length or message type).
        int modelObject = -1;
        quint8 channel = 0;
        QList<QByteArray> defaults {};
        bool garble = false;
        // Writes answered with the error code (a write in pieces counts once, at its first).
        int refusedWrites = 0;
        // Writes alone answered with this error code (reads answered as ever; 0 for none).
        quint16 writeErrorCode = 0;
    };

    struct Faults
    {
        bool silent = false;
        qint64 delayMs = 0;
        bool duplicateAnswers = false;
        // Replaces the status of every stream response (0: none).
        qint16 streamStatus = 0;
        bool wrongChecksum = false;
        // Answers made before this bus time go out at it (a stalled device).
        qint64 stallUntil = 0;
    };

    struct TranscriptLine
    {
        qint64 timeMs = 0;
        bool incoming = false;
        CanFrame frame;
    };

    SimulatedCanAmp();
    explicit SimulatedCanAmp(const Config &config);
    // An amplifier of a rig, true to the model: its objects without flag 0x2000 with their
    // defaults (channel in bits 13-15 of the number when the object has channels), ident
    // from the GUID, random bytes from the seed, hardware type and CAN class and id from the
    // member's remote id.
    SimulatedCanAmp(std::shared_ptr<const AmpModel> model, const AmpRigMember &member,
                    quint32 seed);
    ~SimulatedCanAmp();

    Config &config() { return m_config; }
    Faults &faults() { return m_faults; }
    quint16 canAddress() const { return quint16(m_config.deviceClass << 6 | m_config.id); }

    // Objects by the 16-bit object number word as sent (device channel bits included).
    void setObject(quint16 number, const ObjectEntry &entry);
    const ObjectEntry *object(quint16 number) const;

    const AmpModel *model() const { return m_model.get(); }
    const AmpRigMember &member() const { return m_member; }
    // Object numbers in ascending order.
    QList<quint16> objectNumbers() const;
    // The number word of a model object on a channel, 0 when there is none.
    quint16 numberOf(const QString &name, int channel) const;
    ObjectEntry *objectEntry(quint16 number);
    // The model object of an entry, or null.
    const AmpObject *definition(const ObjectEntry &entry) const;
    // One step of the live values: meters walk within their range, temperatures drift,
    // LEDs toggle rarely.
    void liveStep(std::mt19937 &random);
    // One step of the amplifier's own routines: power OK follows power on, a calibration or
    // load check steps its state and reports impedances (see AmpRoutines). Model amplifiers only.
    void stepRoutines();
    // Command state.
    int currentPreset() const { return m_currentPreset; }
    bool hasPreset(int number) const { return m_presets.contains(number); }
    int winkCount() const { return m_winkCount; }
    quint8 alarmLevel() const { return m_alarmLevel; }
    QDateTime clock() const;
    // Writable objects back to their defaults.
    void restoreDefaults();

    // Flash: erased bytes read 0xFF and take writes; programmed bytes refuse them.
    QByteArray readFlash(quint32 address, int count) const;
    void programFlash(quint32 address, const QByteArray &bytes);
    bool tagged() const { return m_tagged; }

    // Frame in, answers out (faults applied except the delay).
    QList<CanFrame> receive(const CanFrame &frame);

    // Bus mode: attach as a node, then pump() answers what arrived and sends answers that
    // are due (after the delay fault).
    void attach(const QString &bus);
    void detach();
    void pump();

    // Every frame taken and answered, with the bus time (answers at the time they were made).
    const QList<TranscriptLine> &transcript() const { return m_transcript; }
    void clearTranscript() { m_transcript.clear(); }

private:
    QList<CanFrame> handleCommand(const CanFrame &frame);
    QList<CanFrame> handleObject(const CanFrame &frame);
    QList<CanFrame> handleStream(const CanFrame &frame);
    QList<CanFrame> readObject(quint16 number, int type, quint16 record, bool plain = false);
    QList<CanFrame> writeObject(const CanFrame &frame, int type);
    CanFrame errorReply(int type, int kind, quint16 number, quint16 record, quint16 code) const;
    CanFrame streamResponse(qint16 status, int checksum = -1) const;
    qint16 checkChecksum() const;
    quint16 regionSum() const;
    CanFrame reply(int messageClass, std::initializer_list<quint8> bytes) const;
    CanFrame reply(int messageClass, const QByteArray &bytes) const;
    bool addressedToMe(quint16 canId) const;
    QList<CanFrame> handleDeviceCommand(const CanFrame &frame);
    QList<CanFrame> handlePreset(const CanFrame &frame);
    QList<CanFrame> garbled(const ObjectEntry &entry, int type, quint16 record,
                            QList<CanFrame> answers) const;

    Config m_config;
    Faults m_faults;
    std::shared_ptr<const AmpModel> m_model;
    std::unique_ptr<AmpRoutines> m_routines;
    AmpRigMember m_member;
    // Preset snapshots of the writable values by preset number.
    QHash<int, QHash<quint16, QList<QByteArray>>> m_presets;
    int m_currentPreset = 0;
    int m_winkCount = 0;
    quint8 m_alarmLevel = 0;
    // Device clock as an offset to the host's clock.
    qint64 m_clockOffsetMs = 0;
    QHash<quint16, ObjectEntry> m_objects;
    // Pieces of multi-frame writes by (object word, record).
    QHash<quint32, QMap<int, QByteArray>> m_writePieces;
    QHash<quint32, quint8> m_flash;
    bool m_tagged = false;
    // Loader state.
    quint32 m_streamAddress = 0;
    quint16 m_streamLength = 0;
    QByteArray m_streamBuffer;
    int m_node = -1;
    QList<QPair<qint64, CanFrame>> m_outbox;
    QList<TranscriptLine> m_transcript;
};

} // namespace quorvel::Testing
