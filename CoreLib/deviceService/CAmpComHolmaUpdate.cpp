// Firmware update of the Holma: identification, retry loop and one attempt.
#include "deviceService/CAmpComHolma.h"

#include "deviceService/CBinFileDescriptor.h"
#include "deviceService/CHc8MonitorRomCom.h"
#include "deviceService/CHolmaSecurity.h"
#include "deviceService/CLoaderHc8Com.h"
#include "sRecord/CSRecordRead.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;

bool CAmpComHolma::parseSecurityCode(const QString &text, SecurityCode &code)
{
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != int(code.size()))
        return false;
    SecurityCode parsed {};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts.at(i).toUInt(&ok, 16);
        if (!ok || value > 0xFF || parts.at(i).size() > 2)
            return false;
        parsed[size_t(i)] = uchar(value);
    }
    code = parsed;
    return true;
}

CAmpComHolma::SecurityCode CAmpComHolma::defaultSecurityCode(bool az60)
{
    // The erased chip's codes: eight FF on the AZ60A, eight 00 on the AZ60.
    const QString key = az60 ? QStringLiteral("HolmaDefaultSecurityCodeAZ60")
                             : QStringLiteral("HolmaDefaultSecurityCode");
    const QString builtIn = az60 ? QStringLiteral("00 00 00 00 00 00 00 00")
                                 : QStringLiteral("FF FF FF FF FF FF FF FF");
    SecurityCode code;
    parseSecurityCode(builtIn, code);
    QSettings settings;
    settings.beginGroup(QStringLiteral("SerialService"));
    SecurityCode parsed;
    if (parseSecurityCode(settings.value(key, builtIn).toString(), parsed))
        return parsed;
    qWarning("Serial service: setting SerialService/%s not valid, using the built-in default",
             qPrintable(key));
    return code;
}

void CAmpComHolma::returnToRunMode(CSerialPort &port)
{
    port.setRtsValue(CSerialPort::Space);
    resetDevice(port);
}

bool CAmpComHolma::checkFiles(const CFwUpdateDescriptor &descriptor)
{
    SRecord::CSRecordRead image(descriptor.m_firmwareFile);
    unsigned int lowest = 0;
    unsigned int highest = 0;
    unsigned int total = 0;
    if (!image.getRange(lowest, highest, total)) {
        logAndStatus(tr("Failed to parse MHX/SRecord file."), -1);
        return false;
    }
    if (total == 0) {
        logAndStatus(tr("The MHX/SRecord file contains no data."), -1);
        return false;
    }
    for (const CBinFileDescriptor &binFile : descriptor.m_binFiles) {
        QFile file(binFile.m_file);
        if (!file.open(QIODevice::ReadOnly)) {
            log(tr("Could not open file '%1'").arg(binFile.m_file));
            status(tr("Failed to open file '%1'").arg(QFileInfo(binFile.m_file).fileName()), -1);
            return false;
        }
    }
    return true;
}

bool CAmpComHolma::updateFirmware(const CFwUpdateDescriptor &descriptor)
{
    CSerialPort port;
    QString terminal;
    QString error;
    const bool read = readRunModeTerminalString(port, terminal, error, true);
    if (m_cancelAction) {
        status(tr("Firmware update canceled by user."), -1);
        return false;
    }
    QString firmware, dspVersion, smpsVersion, serialNumber;
    bool running = false;
    if (read) {
        running = parseTerminalString(terminal, firmware, dspVersion, smpsVersion, serialNumber);
        if (running)
            log(tr("Read from Holma: Firmware %1, DSP Version %2, SMPS Version %3, Serial "
                   "number %4")
                    .arg(firmware, dspVersion, smpsVersion, serialNumber));
        else
            log(tr("Could not parse the terminal string: %1")
                    .arg(QString(terminal).remove(QLatin1Char('\r'))));
    } else {
        log(tr("Could not read terminal string: %1").arg(error));
    }
    m_defaultCode = defaultSecurityCode(false);
    m_defaultCodeAz60 = defaultSecurityCode(true);
    m_flashErased = false;

    bool result = false;
    if (!m_monitorRom) {
        statusAndLog(tr("Internal error: could not get hc8MonitorRomCom class"), -1);
    } else if (!m_loader) {
        statusAndLog(tr("Internal error: could not get loader class"), -1);
    } else {
        status(tr("Switching Holma to monitor mode..."), -1);
        CSerialPort::SConfig monitorConfig;
        m_monitorRom->serialPortConfig(monitorConfig);
        CSerialPort::SConfig speedUpConfig = monitorConfig;
        speedUpConfig.baudrate = CHc8MonitorRomCom::speedUpBaudrate();
        speedUpConfig.dtr = CSerialPort::On;
        if (port.open(m_portName, monitorConfig) != 0) {
            statusAndLog(tr("Could not open port '%1'").arg(m_portName), -1);
        } else {
            if (running
                && !askUserAndWaitAnswer(
                    tr("Please switch the Holma off and on again to enter monitor mode")))
                m_cancelAction = true;
            result = runAttempts(
                [&](QString &retryMessage) {
                    return updateFirmwareProcedure(port, m_monitorRom.get(), m_loader.get(),
                                                   monitorConfig, speedUpConfig, descriptor,
                                                   firmware, retryMessage);
                },
                tr("Update of Firmware was successful"), tr("Update of Firmware was not successful"),
                &CAmpCom::durationText);
        }
    }

    if (m_cancelAction) {
        m_cancelAction = false;
        if (m_monitorRom)
            m_monitorRom->setCancelFlag(false);
        if (m_loader)
            m_loader->setCancelFlag(false);
    }
    if (port.isOpened()) {
        returnToRunMode(port);
        sleepMs(300);
        port.close();
    }
    return result;
}

bool CAmpComHolma::updateFirmwareProcedure(CSerialPort &port, CHc8MonitorRomCom *monitorRom,
                                           CLoaderCom *loader, CSerialPort::SConfig &monitorConfig,
                                           CSerialPort::SConfig &speedUpConfig,
                                           const CFwUpdateDescriptor &descriptor,
                                           const QString &firmwareVersion, QString &retryMessage)
{
    SecurityCode code = m_cpuType == McuMC68HC908AZ60 ? m_defaultCodeAz60 : m_defaultCode;
    CHolmaSecurity entry;
    if (!m_flashErased && !firmwareVersion.isEmpty()
        && descriptor.findMatchingHolmaSecurity(firmwareVersion, entry))
        code = entry.m_code;
    retryMessage.clear();
    log(tr("Switching controller to monitor mode..."));

    port.setConfig(monitorConfig);
    port.setRtsValue(CSerialPort::Mark);
    resetDevice(port);
    sleepMs(250);
    port.clearRxBuffer();

    const auto loginFailed = [&] {
        statusAndLog(tr("Could not log in to monitor ROM."), -1);
        retryMessage = tr("Please switch the Holma off and on again");
        return false;
    };
    const bool sent = monitorRom->sendSecurity(port, code.data());
    if (m_cancelAction)
        return false;
    if (!sent)
        return loginFailed();
    bool unlocked = false;
    const bool checked = monitorRom->checkSecurityUnlocked(port, &unlocked);
    if (m_cancelAction)
        return false;
    if (!checked)
        return loginFailed();
    if (!unlocked)
        status(tr("Could not unlock the security."), -1);
    log(tr("Connected to monitor ROM"));

    EMcuCpuType type = McuUnknown;
    if (monitorRom->detectCpuType(port, type)) {
        m_cpuType = type;
        log(tr("Detected CPU type ") + cpuTypeToString(type));
    }
    const bool fast = monitorRom->setBaudrate(port, speedUpConfig);
    if (m_cancelAction)
        return false;
    if (!fast) {
        statusAndLog(tr("Could not switch to higher baudrate (%1).").arg(speedUpConfig.baudrate),
                     -1);
        return false;
    }
    log(tr("Successfully switch baudrate to %1 baud").arg(speedUpConfig.baudrate));
    const bool detected = monitorRom->detectCpuType(port, type);
    if (m_cancelAction)
        return false;
    if (!detected) {
        statusAndLog(tr("Failed to detect CPU type."), -1);
        return false;
    }
    m_cpuType = type;
    log(tr("Detected CPU type ") + cpuTypeToString(type));

    int cpuNumber = 0;
    if (m_cpuType == McuMC68HC908AZ60 || m_cpuType == McuMC68HC908AZ60A)
        cpuNumber = m_cpuType;
    const QString loaderFile =
        determineFwUpdateLoaderFile(descriptor, cpuNumber, m_folder, loaderName(m_cpuType));
    const QString loaderFileName = QFileInfo(loaderFile).fileName();
    const int uploaded = uploadLoader(loaderFile, port, monitorRom);
    if (m_cancelAction)
        return false;
    if (uploaded != 0) {
        log(tr("Upload of Loader '%1' was not successful").arg(loaderFileName));
        status(tr("Upload of Loader failed"), -1);
        return false;
    }
    log(tr("Upload of Loader '%1' was successful").arg(loaderFileName));

    const bool started = monitorRom->execute(port, 0x0050);
    if (m_cancelAction)
        return false;
    if (!started) {
        log(tr("Loader '%1' could not be started").arg(loaderFileName));
        status(tr("Start of Loader failed"), -1);
        return false;
    }
    const bool versionRead = loader->getLoaderVersionAtStartup(port);
    if (m_cancelAction)
        return false;
    if (!versionRead) {
        log(tr("Could not read loader version"));
        status(tr("Start of Loader failed"), -1);
        return false;
    }
    QString version;
    loader->getLoaderVersion(port, version);
    log(tr("Loader '%1' started, Loader version number %2").arg(loaderFileName, version));

    // Nothing is erased before the image and the bin files are known to be usable.
    if (!checkFiles(descriptor))
        return false;

    statusAndLog(tr("Erasing firmware flash"), -2);
    const bool erased = eraseChipFlash(port, loader);
    if (m_cancelAction)
        return false;
    if (!erased) {
        logAndStatus(tr("Failed to erase firmware flash"), -1);
        return false;
    }
    m_flashErased = true;
    logAndStatus(tr("Firmware Flash sucessfully erased"), -1);

    if (!unlocked) {
        statusAndLog(tr("Power off -> on required"), -1);
        retryMessage = tr("Please switch the Holma off and on again");
        return false;
    }
    for (const CBinFileDescriptor &binFile : descriptor.m_binFiles) {
        if (!uploadBinFile(port, loader, binFile) || m_cancelAction)
            return false;
    }
    if (!uploadFirmwareFile(port, loader, descriptor.m_firmwareFile) || m_cancelAction)
        return false;

    const struct
    {
        const char *announce;
        const char *failure;
        bool (CAmpComHolma::*write)(CSerialPort &, CLoaderCom *);
    } finalSteps[] = {
        {QT_TR_NOOP("Erase Settings"), QT_TR_NOOP("Erase settings failed."),
         &CAmpComHolma::setEraseSettingsFlag},
        {QT_TR_NOOP("Erase firmware version string"),
         QT_TR_NOOP("Erase of firmware version string failed."),
         &CAmpComHolma::setEraseFirmwareVersionString},
        {QT_TR_NOOP("Erase log"), QT_TR_NOOP("Erase log failed."), &CAmpComHolma::eraseLog},
    };
    for (const auto &step : finalSteps) {
        const QString announce = tr(step.announce);
        log(announce);
        status(announce, -1);
        const bool ok = (this->*step.write)(port, loader);
        if (m_cancelAction)
            return false;
        if (!ok) {
            const QString failure = tr(step.failure);
            log(failure);
            status(failure, -1);
            return false;
        }
    }
    return true;
}

} // namespace quorvel::CoreLib::DeviceService
