#pragma once

#include "deviceService/CAmpCom.h"
#include "deviceService/CAmpFlashSector.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace quorvel::CoreLib::SRecord {
class CSRecordRead;
}

namespace quorvel::CoreLib::DeviceService {

class CFujitsuBiRomCom;
class CLoaderCom;

// Base of the drivers whose controller has a Fujitsu boot ROM (Mirra, Kelo): the building
// blocks of their firmware update and the update itself; model facts come from the hooks.
class STRUND_EXPORT CAmpComBrLdrC : public CAmpCom
{
    Q_OBJECT
public:
    CAmpComBrLdrC(const QString &portName, const QString &folder, DeviceType deviceType,
                  SleepFunction sleep, QObject *parent = nullptr);
    ~CAmpComBrLdrC() override;

    bool updateFirmware(const CFwUpdateDescriptor &descriptor) override;
    void cancelAction() override;
    void runModePortConfig(ComPort::CSerialPort::SConfig &config) override;
    bool readRunModeTerminalString(ComPort::CSerialPort &port, QString &terminal,
                                   QString &error, bool showProgress) override;
    bool startServiceAccessControl() override;
    bool eraseSettingsData(EEraseDataType type, QString &error) override;

    virtual bool setResetObjectFlag(ComPort::CSerialPort &port, CLoaderCom *loader,
                                    unsigned char value);
    virtual void resetDevice(ComPort::CSerialPort &port);
    virtual int setMonitorMode(ComPort::CSerialPort &port, EActivePassive mode);
    virtual int setResetLine(ComPort::CSerialPort &port, EActivePassive mode);
    virtual int uploadLoader(const QString &file, ComPort::CSerialPort &port,
                             CFujitsuBiRomCom *biRom);
    virtual int startLoader(ComPort::CSerialPort &port, CFujitsuBiRomCom *biRom,
                            ComPort::CSerialPort::SConfig &loaderConfig);
    virtual bool checkLoaderActive(ComPort::CSerialPort &port, CLoaderCom *loader);
    virtual bool eraseChipFlash(ComPort::CSerialPort &port, CLoaderCom *loader);
    virtual bool eraseSector(ComPort::CSerialPort &port, CLoaderCom *loader,
                             unsigned int sectorAddress);
    virtual bool erasePsdFlash(ComPort::CSerialPort &port, CLoaderCom *loader);
    virtual bool eraseFirmwareVersionNumber(ComPort::CSerialPort &port, CLoaderCom *loader);
    virtual bool eraseFixedSettings(ComPort::CSerialPort &port, CLoaderCom *loader);
    virtual bool eraseLogFile(ComPort::CSerialPort &port, CLoaderCom *loader);
    virtual bool eraseAmpPresets(ComPort::CSerialPort &port, CLoaderCom *loader);
    virtual bool updateFirmwareProcedure(ComPort::CSerialPort &port, CFujitsuBiRomCom *biRom,
                                         CLoaderCom *loader,
                                         ComPort::CSerialPort::SConfig &biRomConfig,
                                         ComPort::CSerialPort::SConfig &loaderConfig,
                                         const CFwUpdateDescriptor &descriptor,
                                         QString &error);

    // Model hooks.
    virtual bool isResetActiveMark() = 0;
    virtual bool isMonitorActiveMark() = 0;
    virtual CFujitsuBiRomCom *biRomClass() = 0;
    virtual QString loaderName() = 0;
    virtual CLoaderCom *loaderClass() = 0;
    virtual bool fullEraseRequired(SRecord::CSRecordRead &image) = 0;
    virtual bool psdEraseRequired(SRecord::CSRecordRead &image) = 0;
    virtual QList<CAmpFlashSector> sectorsToErase(SRecord::CSRecordRead &image) = 0;
    virtual bool firmwareUpdatePostProcessing(ComPort::CSerialPort &port) = 0;
    virtual unsigned char defaultFwUpdateResetObjectFlag() = 0;
    virtual quint32 getResetObjectFlagEepromAddress() = 0;
    virtual quint32 firmwareVersionNumberEepromLength() = 0;
    virtual quint32 firmwareVersionNunmberEepromAddress() = 0;
    virtual quint32 fixedSettingsEepromAddress() = 0;
    virtual quint32 fixedSettingsEepromLength() = 0;
    virtual void initBoxHeaderFixedSettings(QByteArray &image) = 0;
    virtual quint32 logFileEepromAddress() = 0;
    virtual quint32 logFileEepromLength() = 0;
    virtual void initBoxHeaderLogFile(QByteArray &image) = 0;
    virtual quint32 ampPresetsEepromAddress() = 0;
    virtual quint32 ampPresetsEepromLength() = 0;
    virtual void initBoxHeaderAmpPresets(QByteArray &image) = 0;
    virtual void initNamesAmpPresets(QByteArray &image) = 0;
    virtual bool parseTerminalString(const QString &terminal, QString &firmware, QString &dspZ,
                                     QString &dspAB, QString &hardwareType,
                                     QString &hardwareVariant, QString &board,
                                     QString &serialNumber) = 0;

    // Appends the sector unless its address is listed; indexes it with the counter.
    void addSectorIfNotYetContained(QList<CAmpFlashSector> &list,
                                    QHash<unsigned int, int> &index, unsigned int address,
                                    unsigned int size, char flashType, int &counter);

protected:
    // One EEPROM write of `image` at `address`.
    bool writeEeprom(ComPort::CSerialPort &port, CLoaderCom *loader, quint32 address,
                     QByteArray image);
    // The Mirra/Kelo terminal-string grammar with the model's prefix.
    bool parseModelTerminalString(const QString &prefix, bool serialRequired,
                                  const QString &terminal, QString &firmware, QString &dspZ,
                                  QString &dspAB, QString &hardwareType,
                                  QString &hardwareVariant, QString &board,
                                  QString &serialNumber);
    // The Mirra/Kelo EEPROM images (same map on both).
    static void fixedSettingsHeader(QByteArray &image);
    static void logFileHeader(QByteArray &image);
    static void ampPresetsHeader(QByteArray &image);
    static void ampPresetsNames(QByteArray &image);
    // Whether an image reaches the top bank from at most `lowestBank`.
    static bool spansToTopBank(SRecord::CSRecordRead &image, quint32 lowestBank);

    ComPort::CSerialPort m_port;

private:
    // Opens the image and checks that its range reads and holds data; logs and reports.
    bool checkImage(const QString &path);
    QString deviceWord() const;
};

} // namespace quorvel::CoreLib::DeviceService
