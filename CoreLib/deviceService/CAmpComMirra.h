#pragma once

#include "deviceService/CAmpComBrLdrC.h"

#include <memory>

namespace quorvel::CoreLib::DeviceService {

class CLoaderF540Com;

// Serial service driver of the Mirra: the boot-ROM driver with the Mirra's facts. Control
// lines active at space (line asserted).
class STRUND_EXPORT CAmpComMirra : public CAmpComBrLdrC
{
    Q_OBJECT
public:
    CAmpComMirra(const QString &portName, const QString &folder, SleepFunction sleep,
              QObject *parent = nullptr);
    ~CAmpComMirra() override;

    bool isResetActiveMark() override { return false; }
    bool isMonitorActiveMark() override { return false; }
    CFujitsuBiRomCom *biRomClass() override;
    QString loaderName() override;
    CLoaderCom *loaderClass() override;
    bool fullEraseRequired(SRecord::CSRecordRead &image) override;
    bool psdEraseRequired(SRecord::CSRecordRead &image) override;
    QList<CAmpFlashSector> sectorsToErase(SRecord::CSRecordRead &image) override;
    bool firmwareUpdatePostProcessing(ComPort::CSerialPort &port) override;
    unsigned char defaultFwUpdateResetObjectFlag() override { return 1; }
    quint32 getResetObjectFlagEepromAddress() override { return 90; }
    quint32 firmwareVersionNumberEepromLength() override { return 16; }
    quint32 firmwareVersionNunmberEepromAddress() override { return 58; }
    quint32 fixedSettingsEepromAddress() override { return 0; }
    quint32 fixedSettingsEepromLength() override { return 256; }
    void initBoxHeaderFixedSettings(QByteArray &image) override { fixedSettingsHeader(image); }
    quint32 logFileEepromAddress() override { return 2048; }
    quint32 logFileEepromLength() override { return 768; }
    void initBoxHeaderLogFile(QByteArray &image) override { logFileHeader(image); }
    quint32 ampPresetsEepromAddress() override { return 1600; }
    quint32 ampPresetsEepromLength() override { return 320; }
    void initBoxHeaderAmpPresets(QByteArray &image) override { ampPresetsHeader(image); }
    void initNamesAmpPresets(QByteArray &image) override { ampPresetsNames(image); }
    bool parseTerminalString(const QString &terminal, QString &firmware, QString &dspZ,
                             QString &dspAB, QString &hardwareType, QString &hardwareVariant,
                             QString &board, QString &serialNumber) override;


private:
    // Destroyed in reverse order: the loader first, then the boot ROM.
    std::unique_ptr<CFujitsuBiRomCom> m_biRom;
    std::unique_ptr<CLoaderF540Com> m_loader;
};

} // namespace quorvel::CoreLib::DeviceService
