#pragma once

#include "deviceService/CAmpCom.h"

#include <array>
#include <memory>

namespace quorvel::CoreLib::DeviceService {

class CBinFileDescriptor;
class CHc8MonitorRomCom;
class CLoaderCom;
class CLoaderHc8Com;

// Serial service driver of the Holma (MC68HC908AZ60/AZ60A, reached through its monitor
// ROM). Both control lines are active at mark.
class STRUND_EXPORT CAmpComHolma : public CAmpCom
{
    Q_OBJECT
public:
    using SecurityCode = std::array<unsigned char, 8>;

    CAmpComHolma(const QString &portName, const QString &folder, SleepFunction sleep,
                 QObject *parent = nullptr);
    ~CAmpComHolma() override;

    bool updateFirmware(const CFwUpdateDescriptor &descriptor) override;
    void cancelAction() override;
    void runModePortConfig(ComPort::CSerialPort::SConfig &config) override;
    bool readRunModeTerminalString(ComPort::CSerialPort &port, QString &terminal,
                                   QString &error, bool showProgress) override;
    bool startServiceAccessControl() override;
    bool eraseSettingsData(EEraseDataType type, QString &error) override;

    bool isResetActiveMark() const { return true; }
    bool isMonitorActiveMark() const { return true; }
    CHc8MonitorRomCom *hc8MonRomClass() const;
    CLoaderCom *loaderClass() const;
    QString loaderName(EMcuCpuType type) const;
    int setMonitorMode(ComPort::CSerialPort &port, EActivePassive mode);
    int setResetLine(ComPort::CSerialPort &port, EActivePassive mode);
    void resetDevice(ComPort::CSerialPort &port);
    bool parseTerminalString(const QString &terminal, QString &firmware, QString &dspVersion,
                             QString &smpsVersion, QString &serialNumber);
    int uploadLoader(const QString &file, ComPort::CSerialPort &port,
                     CHc8MonitorRomCom *monitorRom);
    bool uploadBinFile(ComPort::CSerialPort &port, CLoaderCom *loader,
                       const CBinFileDescriptor &binFile);
    bool uploadFirmwareFile(ComPort::CSerialPort &port, CLoaderCom *loader, QString path);
    bool eraseChipFlash(ComPort::CSerialPort &port, CLoaderCom *loader);
    bool setEraseFirmwareVersionString(ComPort::CSerialPort &port, CLoaderCom *loader);
    bool setEraseSettingsFlag(ComPort::CSerialPort &port, CLoaderCom *loader);
    bool eraseLog(ComPort::CSerialPort &port, CLoaderCom *loader);
    bool eraseFirmwareVersionNumber(ComPort::CSerialPort &port, CLoaderCom *loader);
    bool eraseFixedSettings(ComPort::CSerialPort &port, CLoaderCom *loader);
    bool updateFirmwareProcedure(ComPort::CSerialPort &port, CHc8MonitorRomCom *monitorRom,
                                 CLoaderCom *loader, ComPort::CSerialPort::SConfig &monitorConfig,
                                 ComPort::CSerialPort::SConfig &speedUpConfig,
                                 const CFwUpdateDescriptor &descriptor,
                                 const QString &firmwareVersion, QString &retryMessage);

    // Default codes: settings group "SerialService", keys "HolmaDefaultSecurityCode" (default
    // "FF FF FF FF FF FF FF FF") and "HolmaDefaultSecurityCodeAZ60" (default
    // "00 00 00 00 00 00 00 00"), eight hexadecimal bytes separated by blanks. A missing key
    // gives its default silently; a malformed value gives the default and a warning naming
    // the key.
    static SecurityCode defaultSecurityCode(bool az60);
    // Eight hexadecimal bytes separated by blanks (the form of the settings); false, the
    // code untouched, for any other text.
    static bool parseSecurityCode(const QString &text, SecurityCode &code);

private:
    // One loader write of `count` bytes of `fill` (none when count is 0).
    bool writeFilled(ComPort::CSerialPort &port, CLoaderCom *loader, qint32 type,
                     unsigned int address, unsigned int count, unsigned char fill);
    // The image opens and holds data, each bin file opens; reported when not.
    bool checkFiles(const CFwUpdateDescriptor &descriptor);
    // Back to run mode: monitor line passive, reset pulse, pauses.
    void returnToRunMode(ComPort::CSerialPort &port);

    std::unique_ptr<CHc8MonitorRomCom> m_monitorRom;
    std::unique_ptr<CLoaderHc8Com> m_loader;
    bool m_flashErased = false;
    ComPort::CSerialPort m_port;
    SecurityCode m_defaultCode {};
    SecurityCode m_defaultCodeAz60 {};
};

} // namespace quorvel::CoreLib::DeviceService
