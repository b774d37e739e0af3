// Sector erase job: the image's sectors, one erase command per round of acknowledgements.
#include "CWriteStreamingMsgOptionEraseFlashSector.h"

#include "CCanLib.h"
#include "CCanStreamDevice.h"
#include "CStreamMsgOptionCmdEraseFlash.h"
#include "CWriteStreamingSRecord.h"

#include "deviceService/CAmpComKelo.h"
#include "deviceService/CAmpComMirra.h"
#include "sRecord/CSRecordRead.h"

#include <QSet>

#include <optional>

namespace quorvel::RemLib::CanLib::CanStream {

using CanDevice::DeviceUniqueId;
using CoreLib::DeviceService::CAmpFlashSector;
using CoreLib::SRecord::CSRecordRead;

namespace {
// The sectors of an image by the flash layout of a hardware type; empty for other types.
QList<CAmpFlashSector> sectorsFor(quint8 hardwareType, CSRecordRead &reader)
{
    if (hardwareType == 4)
        return CoreLib::DeviceService::CAmpComKelo(QString(), QString(), nullptr, nullptr)
            .sectorsToErase(reader);
    if (hardwareType == 3)
        return CoreLib::DeviceService::CAmpComMirra(QString(), QString(), nullptr, nullptr)
            .sectorsToErase(reader);
    return {};
}
} // namespace

CWriteStreamingMsgOptionEraseFlashSector::CWriteStreamingMsgOptionEraseFlashSector(QObject *parent)
    : AStreaming(parent)
{ }

CWriteStreamingMsgOptionEraseFlashSector::CWriteStreamingMsgOptionEraseFlashSector(
    const CStreamMsgOptionCommand *option, CCanLib *lib, const CDeviceKeyList &deviceKeys,
    bool noWait, const QString &filePath, QObject *parent)
    : AStreaming(option, lib, deviceKeys, parent)
    , m_noWait(noWait)
{
    m_reader = newReader(filePath);
    if (!m_reader)
        throwMissingFile(filePath);
    m_sectorCount = 0;
    if (m_info)
        m_info->m_direction = AStreamInfo::DirectionWrite;
    initBroadcastKeys();
}

CWriteStreamingMsgOptionEraseFlashSector::~CWriteStreamingMsgOptionEraseFlashSector() = default;

bool CWriteStreamingMsgOptionEraseFlashSector::setFilePath(const QString &filePath)
{
    return replaceReader(m_reader, filePath);
}

int CWriteStreamingMsgOptionEraseFlashSector::progress() const
{
    if (m_sectorCount == 0)
        return 0;
    return int(100 - quint32(m_sectors.size()) * 100 / m_sectorCount);
}

unsigned int CWriteStreamingMsgOptionEraseFlashSector::write()
{
    if (!m_lib || !m_reader)
        return CanDevice::WriteStreamingMissingInput;
    m_streamUid = CCanStreamDevice::getNewStreamingId();
    emit stepProgress(0);
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        quint8 hardwareType = 0;
        const CCanStreamIdent *ident = nullptr;
        if (!m_deviceKeys.isEmpty() &&
            list.streamIdent(CanDevice::CCanDeviceAddress(m_deviceKeys.first()), ident) && ident)
            hardwareType = ident->m_hardwareType;
        QSet<quint8> types;
        for (const quint32 key : qAsConst(m_deviceKeys)) {
            const CCanStreamIdent *other = nullptr;
            if (list.streamIdent(CanDevice::CCanDeviceAddress(key), other) && other)
                types.insert(other->m_hardwareType);
        }
        if (types.size() > 1) {
            QStringList names;
            for (const quint8 t : qAsConst(types))
                names << QString::number(t);
            names.sort();
            qWarning("Erase job: devices of hardware types %s get the sectors of type %d",
                     qPrintable(names.join(QStringLiteral(", "))), int(hardwareType));
        }
        m_sectors = sectorsFor(hardwareType, *m_reader);
        m_sectorCount = quint32(m_sectors.size());
        forEachDevice([&](DeviceUniqueId id) {
            if (!list.isStreaming(id))
                list.startStreaming(id, m_streamUid);
            list.setStreamUid(id, m_streamUid);
        });
    }
    createIdleTimer();
    awaitAll();
    if (m_sectorCount != 0)
        emit stepProgress(progress());
    emit acknowledge();
    return 0;
}

void CWriteStreamingMsgOptionEraseFlashSector::acknowledged()
{
    auto *option = qobject_cast<CStreamMsgOptionCmdEraseFlash *>(m_info);
    if (!m_lib)
        return;
    std::optional<CCanLib::CLocker> lock(std::in_place, m_lib);
    auto &list = m_lib->deviceList();
    forEachDevice([&](DeviceUniqueId id) { list.clearAcknowledge(id); });
    if (m_sectors.isEmpty() || !option) {
        finishWrite(lock);
        return;
    }
    const CAmpFlashSector sector = m_sectors.takeFirst();
    option->m_memoryType = MemoryType(quint8(sector.flashType));
    option->m_eraseFlag = EraseSector;
    option->m_addressHigh = quint8(sector.address >> 16);
    option->m_addressMiddle = quint8(sector.address >> 8);
    forEachDevice([&](DeviceUniqueId id) {
        if (!list.isStreaming(id))
            list.startStreaming(id, m_streamUid);
        list.setStreamUid(id, m_streamUid);
        list.clearAcknowledge(id);
    });
    const int result = list.writeStreaming(option, m_broadcastKeys);
    lock.reset();
    if (result != 0) {
        emit error(WriteStreamingResult(result));
        return;
    }
    emit stepProgress(progress());
    awaitAll();
}

} // namespace quorvel::RemLib::CanLib::CanStream
