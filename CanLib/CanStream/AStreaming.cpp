// Streaming job base: clone, keys, record length, acknowledgement poll and block sending.
#include "AStreaming.h"

#include "CCanLib.h"
#include "CCanStreamDevice.h"
#include "CStreamMsgOptionData.h"

#include "sRecord/CSRecordRead.h"

#include "ATimer.h"
#include "CClock.h"
#include <QFileInfo>

namespace quorvel::RemLib::CanLib::CanStream {

using CanDevice::CCanDeviceAddress;
using CanDevice::DeviceUniqueId;

void registerStreamingMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<CDeviceKeyList>("quorvel::RemLib::CanLib::CanStream::CDeviceKeyList");
        qRegisterMetaType<CDeviceKeyList>("CDeviceKeyList");
        qRegisterMetaType<WriteStreamingResult>(
            "quorvel::RemLib::CanLib::CanDevice::WriteStreamingResult");
        qRegisterMetaType<WriteStreamingResult>("WriteStreamingResult");
        qRegisterMetaType<StreamingError>("quorvel::RemLib::CanLib::CanStream::StreamingError");
        qRegisterMetaType<StreamingError>("StreamingError");
        return true;
    }();
    Q_UNUSED(done)
}

AStreaming::AStreaming(QObject *parent)
    : QObject(parent)
{
    connectAcknowledge();
}

AStreaming::AStreaming(const AStreamInfo *info, CCanLib *lib, const CDeviceKeyList &deviceKeys,
                       QObject *parent)
    : QObject(parent)
    , m_lib(lib)
    , m_deviceKeys(deviceKeys)
{
    createDataObject(info);
    initBroadcastKeys();
    determineRecordlength();
    connectAcknowledge();
}

AStreaming::~AStreaming()
{
    AStreaming::clear();
    delete m_info;
}

void AStreaming::connectAcknowledge()
{
    registerStreamingMetaTypes();
    connect(this, &AStreaming::acknowledge, this, &AStreaming::acknowledged, Qt::QueuedConnection);
}

void AStreaming::reset(const AStreamInfo *info, CCanLib *lib, const CDeviceKeyList &deviceKeys)
{
    clear();
    delete m_info;
    m_info = nullptr;
    createDataObject(info);
    m_deviceKeys = deviceKeys;
    m_lib = lib;
    m_streamUid = 0;
    m_idleTimer = nullptr;
    m_timeout = 5000;
    initBroadcastKeys();
    determineRecordlength();
}

unsigned int AStreaming::write()
{
    return 0;
}

void AStreaming::abort()
{
    killIdleTimer();
}

void AStreaming::clear()
{
    abort();
}

void AStreaming::createIdleTimer()
{
    if (m_idleTimer)
        return;
    m_timeoutStartMs = Carnit::CClock::now();
    m_idleTimer = Carnit::CClock::newTimer(this);
    connect(m_idleTimer, &Carnit::ATimer::timeout, this, &AStreaming::onIdleTimer,
            Qt::DirectConnection);
    m_idleTimer->start(100);
}

void AStreaming::killIdleTimer()
{
    if (!m_idleTimer)
        return;
    disconnect(m_idleTimer, &Carnit::ATimer::timeout, this, &AStreaming::onIdleTimer);
    m_idleTimer->stop();
    m_idleTimer->deleteLater();
    m_idleTimer = nullptr;
}

void AStreaming::initBroadcastKeys()
{
    m_broadcastKeys.clear();
    for (const quint32 key : qAsConst(m_deviceKeys))
        CCanDeviceAddress::appendBroadcastKey(key, m_broadcastKeys);
}

void AStreaming::determineRecordlength()
{
    m_recordLength = 64;
    if (!m_lib || m_deviceKeys.isEmpty())
        return;
    const QList<unsigned int> keys(m_deviceKeys.cbegin(), m_deviceKeys.cend());
    CCanLib::CLocker lock(m_lib);
    const unsigned int size = m_lib->deviceList().determineStreamBufferSize(&keys, true, nullptr);
    if (size != 0)
        m_recordLength = size;
}

void AStreaming::createDataObject(const AStreamInfo *info)
{
    m_info = info ? info->construct(info) : nullptr;
}

void AStreaming::awaitAll()
{
    m_pendingKeys = m_deviceKeys;
    m_timeoutStartMs = Carnit::CClock::now();
}

void AStreaming::forEachDevice(const std::function<void(DeviceUniqueId)> &fn) const
{
    for (const quint32 key : m_deviceKeys) {
        if (const DeviceUniqueId id = m_lib->deviceList().deviceId(key))
            fn(id);
    }
}

void AStreaming::releaseDevices()
{
    forEachDevice([this](DeviceUniqueId id) {
        m_lib->deviceList().clearStreamingData(id);
        m_lib->deviceList().setStreamUid(id, 0);
    });
}

int AStreaming::sendBlock(CStreamData &data, bool withData, int *failedStep)
{
    auto &list = m_lib->deviceList();
    int result = list.writeDataBegin(&data, m_broadcastKeys);
    int step = 0;
    if (result == 0 && withData) {
        step = 1;
        result = writeBlockData(data);
    }
    if (result == 0) {
        step = 2;
        result = list.writeDataRequest(&data, m_broadcastKeys);
    }
    if (failedStep)
        *failedStep = step;
    if (result == 0)
        awaitAll();
    return result;
}

int AStreaming::writeBlockData(CStreamData &data)
{
    const quint32 available = quint32(data.m_data.size()) > data.m_readPosition
        ? quint32(data.m_data.size()) - data.m_readPosition
        : 0;
    CStreamMsgOptionData option(data.m_data.constData() + data.m_readPosition,
                                qMin(data.m_blockLength, available));
    option.m_verifyOnly = data.m_verifyOnly;
    return m_lib->deviceList().writeStreaming(&option, m_broadcastKeys);
}

void AStreaming::finishWrite(std::optional<CCanLib::CLocker> &lock)
{
    releaseDevices();
    lock.reset();
    emit stepProgress(100);
    killIdleTimer();
    emit finished();
}

CoreLib::SRecord::CSRecordRead *AStreaming::newReader(const QString &filePath)
{
    return QFileInfo::exists(filePath) ? new CoreLib::SRecord::CSRecordRead(filePath, this)
                                       : nullptr;
}

bool AStreaming::replaceReader(CoreLib::SRecord::CSRecordRead *&reader, const QString &filePath)
{
    CoreLib::SRecord::CSRecordRead *fresh = newReader(filePath);
    if (!fresh)
        return false;
    delete reader;
    reader = fresh;
    return true;
}

int AStreaming::percent(quint64 bytes, quint64 total)
{
    return total == 0 ? 0 : int(double(bytes) * 100.0 / double(total));
}

void AStreaming::onIdleTimer()
{
    if (m_pendingKeys.isEmpty())
        return;
    if (Carnit::CClock::now() - m_timeoutStartMs >= m_timeout) {
        emit timeout(CDeviceKeyList(m_pendingKeys));
        return;
    }
    if (!m_lib)
        return;
    {
        CCanLib::CLocker lock(m_lib);
        for (int i = m_pendingKeys.size() - 1; i >= 0; --i) {
            const quint32 key = m_pendingKeys.at(i);
            const DeviceUniqueId id = m_lib->deviceList().deviceId(key);
            StreamingError err = NoError;
            if (!id || !m_lib->deviceList().acknowledged(id, err))
                continue;
            if (err != NoError)
                emit deviceError(key, err);
            m_pendingKeys.removeAt(i);
        }
    }
    if (m_pendingKeys.isEmpty())
        emit acknowledge();
}

} // namespace quorvel::RemLib::CanLib::CanStream
