#pragma once

#include "AStreaming.h"
#include "CStreamMsgOptionCommand.h"

#include "deviceService/CAmpFlashSector.h"

namespace quorvel::CoreLib::SRecord {
class CSRecordRead;
}

namespace quorvel::RemLib::CanLib::CanStream {

// Erases the flash sectors an S-record image touches, one erase command per sector, each
// after every device acknowledged the previous one. The sector table is that of the first
// device's hardware type (3 and 4 known; any other erases nothing).
class KESSEN_EXPORT CWriteStreamingMsgOptionEraseFlashSector : public AStreaming
{
    Q_OBJECT
public:
    explicit CWriteStreamingMsgOptionEraseFlashSector(QObject *parent = nullptr);
    // option must be a CStreamMsgOptionCmdEraseFlash. Throws a new
    // CoreLib::CInvalidArgException (by pointer) when the file does not exist.
    CWriteStreamingMsgOptionEraseFlashSector(const CStreamMsgOptionCommand *option, CCanLib *lib,
                                             const CDeviceKeyList &deviceKeys, bool noWait,
                                             const QString &filePath, QObject *parent = nullptr);
    ~CWriteStreamingMsgOptionEraseFlashSector() override;

    bool setFilePath(const QString &filePath);
    unsigned int write() override;
    quint32 sectorCount() const { return m_sectorCount; }

    bool m_noWait = false;

protected slots:
    void acknowledged() override;

private:
    int progress() const;

    CoreLib::SRecord::CSRecordRead *m_reader = nullptr;
    QList<CoreLib::DeviceService::CAmpFlashSector> m_sectors;
    quint32 m_sectorCount = 0;
};

} // namespace quorvel::RemLib::CanLib::CanStream
