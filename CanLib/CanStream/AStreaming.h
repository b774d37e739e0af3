#pragma once

#include "kessen_global.h"

#include "CCanLib.h"

#include "AStreamInfo.h"
#include "CStreamData.h"
#include "CanDevice/CanDeviceTypes.h"
#include "StreamingError.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace quorvel::Carnit {
class ATimer;
}

namespace quorvel::CoreLib::SRecord {
class CSRecordRead;
}

namespace quorvel::RemLib::CanLib::CanStream {

// 32-bit device keys a streaming job serves.
using CDeviceKeyList = QList<quint32>;
using CanDevice::WriteStreamingResult;

// One transfer of the streaming sub-protocol to several devices at once: sends a step to the
// devices' class broadcast keys, polls every 100 ms until every device has acknowledged and
// then runs acknowledged() (queued) for the next step. Lives in its user's thread; every
// access to the device list and every send happens with the library's recursive mutex held.
// deviceError is emitted with the mutex held, the other signals without it.
class KESSEN_EXPORT AStreaming : public QObject
{
    Q_OBJECT
public:
    explicit AStreaming(QObject *parent = nullptr);
    // Clones info (the job owns the clone); record length from the devices' buffers.
    AStreaming(const AStreamInfo *info, CCanLib *lib, const CDeviceKeyList &deviceKeys,
               QObject *parent = nullptr);
    ~AStreaming() override;

    virtual void reset(const AStreamInfo *info, CCanLib *lib, const CDeviceKeyList &deviceKeys);
    // Starts the transfer; 0 or a WriteStreamingResult. The base does nothing.
    virtual unsigned int write();

    AStreamInfo *info() const { return m_info; }
    CCanLib *library() const { return m_lib; }
    const CDeviceKeyList &deviceKeys() const { return m_deviceKeys; }
    const QList<unsigned int> &broadcastKeys() const { return m_broadcastKeys; }
    const CDeviceKeyList &pendingKeys() const { return m_pendingKeys; }
    quint32 recordLength() const { return m_recordLength; }
    quint32 streamUid() const { return m_streamUid; }
    bool isPolling() const { return m_idleTimer != nullptr; }

    // Milliseconds without all acknowledgements after which timeout() is emitted.
    qint32 m_timeout = 5000;

signals:
    void timeout(quorvel::RemLib::CanLib::CanStream::CDeviceKeyList notAcknowledgedKeys);
    void finished();
    void error(quorvel::RemLib::CanLib::CanDevice::WriteStreamingResult wsr);
    void deviceError(uint deviceKey, quorvel::RemLib::CanLib::CanStream::StreamingError err);
    void acknowledge();
    // Percent done; only the write jobs report it.
    void stepProgress(int step);

public slots:
    virtual void abort();
    virtual void clear();

protected slots:
    virtual void acknowledged() = 0;
    void onIdleTimer();

protected:
    void createIdleTimer();
    void killIdleTimer();
    void initBroadcastKeys();
    void determineRecordlength();
    void createDataObject(const AStreamInfo *info);
    // Pending keys = device keys, time-out clock restarted.
    void awaitAll();
    // Calls fn(device id) for every device key known to the list (mutex held by the caller).
    void forEachDevice(const std::function<void(CanDevice::DeviceUniqueId)> &fn) const;
    // Clears every device's streaming data and stream uid (mutex held by the caller).
    void releaseDevices();
    // Begin data, the block's bytes (write jobs) and the request, to the broadcast keys.
    // Returns the first failing result; failedStep tells which: 0 begin, 1 data, 2 request.
    int sendBlock(CStreamData &data, bool withData, int *failedStep = nullptr);
    // The data write of sendBlock (a seam for tests).
    virtual int writeBlockData(CStreamData &data);
    // The end of a write: devices released, the lock given up, progress 100, polling
    // stopped, finished().
    void finishWrite(std::optional<CCanLib::CLocker> &lock);
    // A reader for an existing file (child of the job), else null.
    CoreLib::SRecord::CSRecordRead *newReader(const QString &filePath);
    // Replaces reader by one for filePath; false (reader kept) when the file does not exist.
    bool replaceReader(CoreLib::SRecord::CSRecordRead *&reader, const QString &filePath);
    // bytes * 100 / total, truncated; 0 for an empty total.
    static int percent(quint64 bytes, quint64 total);

    CCanLib *m_lib = nullptr;
    quint32 m_streamUid = 0;
    AStreamInfo *m_info = nullptr;
    quint32 m_recordLength = 64;
    CDeviceKeyList m_deviceKeys;
    QList<unsigned int> m_broadcastKeys;
    CDeviceKeyList m_pendingKeys;
    Carnit::ATimer *m_idleTimer = nullptr;
    qint64 m_timeoutStartMs = 0;

private:
    void connectAcknowledge();
};

// Registers the job types for queued connections and signal spies.
KESSEN_EXPORT void registerStreamingMetaTypes();

} // namespace quorvel::RemLib::CanLib::CanStream

Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::CanDevice::WriteStreamingResult)
