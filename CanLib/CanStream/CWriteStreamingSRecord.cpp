// S-record job: the file's contiguous runs, one block per round of acknowledgements.
#include "CWriteStreamingSRecord.h"

#include "CCanLib.h"
#include "CCanStreamDevice.h"

#include "dataTypes/CInvalidArgException.h"
#include "sRecord/CSRecordRead.h"

#include <QCoreApplication>

#include <optional>

namespace quorvel::RemLib::CanLib::CanStream {

using CanDevice::DeviceUniqueId;
using CoreLib::SRecord::CSRecordRead;

void throwMissingFile(const QString &filePath)
{
    throw new CoreLib::CInvalidArgException(
        QCoreApplication::translate("AStreaming", "The file %1 does not exist").arg(filePath), 0,
        true, QString());
}

CWriteStreamingSRecord::CWriteStreamingSRecord(QObject *parent)
    : AStreaming(parent)
{ }

CWriteStreamingSRecord::CWriteStreamingSRecord(const CStreamData *data, CCanLib *lib,
                                               const CDeviceKeyList &deviceKeys,
                                               const QString &filePath, QObject *parent)
    : AStreaming(data, lib, deviceKeys, parent)
{
    if (m_info)
        m_info->m_direction = AStreamInfo::DirectionWrite;
    m_reader = newReader(filePath);
    if (!m_reader)
        throwMissingFile(filePath);
}

CWriteStreamingSRecord::~CWriteStreamingSRecord() = default;

bool CWriteStreamingSRecord::setFilePath(const QString &filePath)
{
    return replaceReader(m_reader, filePath);
}

unsigned int CWriteStreamingSRecord::write()
{
    CStreamData *d = data();
    if (!m_lib || !m_reader || !d)
        return CanDevice::WriteStreamingMissingInput;
    m_streamUid = CCanStreamDevice::getNewStreamingId();
    d->m_direction = AStreamInfo::DirectionWrite;
    emit stepProgress(0);
    unsigned int first = 0;
    unsigned int last = 0;
    unsigned int count = 0;
    m_reader->resetFilePosAndLineNo();
    m_reader->getRange(first, last, count);
    m_reader->resetFilePosAndLineNo();
    m_totalBytes = count;
    m_bytesSent = 0;
    d->m_size = count;
    d->m_blockLength = qMin(m_recordLength, count);
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        forEachDevice([&](DeviceUniqueId id) {
            if (!list.isStreaming(id))
                list.startStreaming(id, m_streamUid);
            list.setStreamData(id, *d, CStreamData::StreamDataFlags(-1));
            list.setStreamUid(id, m_streamUid);
        });
    }
    createIdleTimer();
    awaitAll();
    emit acknowledge();
    return 0;
}

void CWriteStreamingSRecord::acknowledged()
{
    CStreamData *d = data();
    if (!m_reader || m_deviceKeys.isEmpty() || !m_lib || !d) {
        emit error(CanDevice::WriteStreamingMissingInput);
        return;
    }
    quint32 blockLength = m_recordLength;
    std::optional<CCanLib::CLocker> lock(std::in_place, m_lib);
    auto &list = m_lib->deviceList();
    forEachDevice([&](DeviceUniqueId id) { list.clearAcknowledge(id); });
    bool end = false;
    CoreLib::SRecord::ESRecType type = CoreLib::SRecord::SRecS1;
    unsigned int address = 0;
    QByteArray bytes;
    QString errorText;
    if (!m_reader->getBlock(end, type, address, bytes, CSRecordRead::SkipEmptyBlocks, blockLength,
                            &errorText)) {
        qWarning("sRecordRead::getBlock failed: %s", qPrintable(errorText));
        lock.reset();
        emit error(CanDevice::WriteStreamingMissingInput);
        return;
    }
    if (end) {
        finishWrite(lock);
        return;
    }
    d->m_startAddress = address & 0xFFFFFF;
    d->setData(bytes);
    d->m_size = quint32(bytes.size());
    d->m_blockLength = qMin(blockLength, d->m_size);
    d->recalcChecksum();
    forEachDevice([&](DeviceUniqueId id) {
        list.setStreamData(id, *d,
                           CStreamData::FlagStartAddress | CStreamData::FlagData |
                               CStreamData::FlagChecksum | CStreamData::FlagSize |
                               CStreamData::FlagBlockLength);
        list.clearAcknowledge(id);
    });
    int failedStep = 0;
    const int result = sendBlock(*d, true, &failedStep);
    lock.reset();
    if (result != 0) {
        // The device list never got the whole block: report it and send nothing more.
        emit error(WriteStreamingResult(result));
        return;
    }
    m_bytesSent += d->m_size;
    emit stepProgress(percent(m_bytesSent, m_totalBytes));
}

} // namespace quorvel::RemLib::CanLib::CanStream
