// Firmware update of the boot-ROM models: the retry loop and one attempt.
#include "deviceService/CAmpComBrLdrC.h"

#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CLoaderCom.h"
#include "sRecord/CSRecordRead.h"

#include <QFileInfo>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;
using SRecord::CSRecordRead;

bool CAmpComBrLdrC::updateFirmware(const CFwUpdateDescriptor &descriptor)
{
    CSerialPort port;
    QString terminal;
    QString error;
    const bool read = readRunModeTerminalString(port, terminal, error, true);
    if (m_cancelAction) {
        status(tr("Firmware update canceled by user."), -1);
        return false;
    }
    if (read) {
        QString firmware, dspZ, dspAB, hardwareType, hardwareVariant, board, serialNumber;
        if (parseTerminalString(terminal, firmware, dspZ, dspAB, hardwareType, hardwareVariant,
                                board, serialNumber)) {
            const QString model = deviceWord().isEmpty() ? QStringLiteral("?") : deviceWord();
            log(tr("Read from %1 Device: Firmware %2, DSP Z Version %3, DSP AB Version: %4, "
                   "Hardware-Type %5, Hardware-Variant %6, Board %7, Serial number %8")
                    .arg(model, firmware, dspZ, dspAB, hardwareType, hardwareVariant, board,
                         serialNumber));
        } else {
            log(tr("Could not parse the terminal string: %1")
                    .arg(QString(terminal).remove(QLatin1Char('\r'))));
        }
    } else {
        log(tr("Could not read terminal string: %1").arg(error));
    }

    bool result = false;
    CFujitsuBiRomCom *biRom = biRomClass();
    CLoaderCom *loader = loaderClass();
    if (!biRom) {
        statusAndLog(tr("Internal error: could not get BiROM class"), -1);
    } else if (!loader) {
        statusAndLog(tr("Internal error: could not get loader class"), -1);
    } else {
        CSerialPort::SConfig biRomConfig;
        biRom->serialPortConfig(biRomConfig);
        if (!isMonitorActiveMark())
            biRomConfig.rts = CSerialPort::On;
        CSerialPort::SConfig loaderConfig;
        loader->serialPortConfig(loaderConfig);
        if (!isMonitorActiveMark())
            loaderConfig.rts = CSerialPort::On;
        if (isResetActiveMark())
            loaderConfig.dtr = CSerialPort::On;
        if (port.open(m_portName, biRomConfig) != 0) {
            statusAndLog(tr("Could not open port '%1'").arg(m_portName), -1);
        } else {
            result = runAttempts(
                [&](QString &question) {
                    return updateFirmwareProcedure(port, biRom, loader, biRomConfig,
                                                   loaderConfig, descriptor, question);
                },
                tr("Firmware update successful"), tr("Firmware update not successful"),
                &CAmpCom::secondsText);
        }
    }

    if (m_cancelAction) {
        m_cancelAction = false;
        if (biRom)
            biRom->setCancelFlag(false);
        if (loader)
            loader->setCancelFlag(false);
    }
    if (port.isOpened()) {
        setMonitorMode(port, Passive);
        resetDevice(port);
        sleepMs(300);
        port.close();
    }
    return result;
}

bool CAmpComBrLdrC::checkImage(const QString &path)
{
    CSRecordRead image(path);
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
    return true;
}

bool CAmpComBrLdrC::updateFirmwareProcedure(CSerialPort &port, CFujitsuBiRomCom *biRom,
                                            CLoaderCom *loader, CSerialPort::SConfig &biRomConfig,
                                            CSerialPort::SConfig &loaderConfig,
                                            const CFwUpdateDescriptor &descriptor,
                                            QString &error)
{
    error.clear();
    log(tr("Switching controller to monitor mode..."));
    port.setConfig(biRomConfig);
    setMonitorMode(port, Active);
    resetDevice(port);
    const bool connected = biRom->checkCom(port);
    if (m_cancelAction)
        return false;
    if (!connected) {
        statusAndLog(tr("Could not connect to monitor ROM."), -1);
        if (m_deviceType == DeviceType::Mirra)
            error = tr("Please switch the Mirra off and on again");
        else if (m_deviceType == DeviceType::Kelo)
            error = tr("Please switch on the Kelo, check the connection of the USB cable and "
                       "the selected serial port");
        return false;
    }
    log(tr("Connected to monitor ROM"));

    int cpuType = McuUnknown;
    if (m_deviceType == DeviceType::Kelo)
        cpuType = McuMB90F340;
    else if (m_deviceType == DeviceType::Mirra)
        cpuType = McuMB90F540;
    const QString loaderFile =
        determineFwUpdateLoaderFile(descriptor, cpuType, m_folder, loaderName());
    const QString loaderFileName = QFileInfo(loaderFile).fileName();

    const int uploaded = uploadLoader(loaderFile, port, biRom);
    if (m_cancelAction)
        return false;
    if (uploaded != 0) {
        log(tr("Upload of Loader '%1' was not successful").arg(loaderFileName));
        status(tr("Upload of Loader failed"), -1);
        return false;
    }
    log(tr("Upload of Loader '%1' was successful").arg(loaderFileName));

    const int started = startLoader(port, biRom, loaderConfig);
    if (m_cancelAction)
        return false;
    if (started != 0) {
        log(tr("Loader '%1' could not be started").arg(loaderFileName));
        status(tr("Start of Loader failed"), -1);
        return false;
    }
    log(tr("Loader '%1' started").arg(loaderFileName));

    QString version;
    const bool versionRead = loader->getLoaderVersion(port, version);
    if (m_cancelAction)
        return false;
    if (!versionRead) {
        logAndStatus(tr("Could not read loader version."), -1);
        return false;
    }
    log(tr("Loader version '%1'").arg(version));

    // Nothing is erased before the image is known to be usable.
    if (!checkImage(descriptor.m_firmwareFile))
        return false;

    statusAndLog(tr("Erase the firmware version number in the EEPROM"), -1);
    const bool versionErased = eraseFirmwareVersionNumber(port, loader);
    if (m_cancelAction)
        return false;
    if (!versionErased) {
        log(tr("Failed to erase the firmware version number"));
        return false;
    }

    statusAndLog(tr("Erase user settings"), -1);
    const bool flagSet = setResetObjectFlag(port, loader, defaultFwUpdateResetObjectFlag());
    if (m_cancelAction)
        return false;
    if (!flagSet)
        log(tr("Failed to erase the user settings"));

    CSRecordRead image(descriptor.m_firmwareFile, this);
    const auto failWith = [this](const QString &text) {
        logAndStatus(text, -1);
        return false;
    };

    if (fullEraseRequired(image)) {
        statusAndLog(tr("Erasing firmware flash"), -2);
        const bool erased = eraseChipFlash(port, loader);
        if (m_cancelAction)
            return false;
        if (!erased)
            return failWith(tr("Failed to erase firmware flash"));
        log(tr("Erase firmware flash was successful"));
    } else {
        const QList<CAmpFlashSector> sectors = sectorsToErase(image);
        statusAndLog(tr("Erasing specific flash sectors"), -2);
        for (const CAmpFlashSector &sector : sectors) {
            QString text = tr("Erase flash sector %1 ").arg(sector.address, 0, 16);
            const bool erased = eraseSector(port, loader, sector.address);
            if (m_cancelAction)
                return false;
            text += erased ? tr("OK") : tr("failed");
            log(text);
            if (!erased) {
                status(text, -1);
                return false;
            }
        }
    }

    if (m_deviceType == DeviceType::Mirra && psdEraseRequired(image)) {
        statusAndLog(tr("Erasing PSD flash"), -2);
        const bool erased = erasePsdFlash(port, loader);
        if (m_cancelAction)
            return false;
        if (!erased)
            return failWith(tr("Failed to erase PSD flash"));
        log(tr("Erase PSD flash was successful"));
    }
    status(tr("Erase successful"), -1);

    const unsigned int blockSize = loader->maxWriteBlockSize();
    unsigned int lowest = 0;
    unsigned int highest = 0;
    unsigned int total = 0;
    const bool ranged = image.getRange(lowest, highest, total);
    if (m_cancelAction)
        return false;
    if (!ranged)
        return failWith(tr("Failed to parse MHX/SRecord file."));
    if (total == 0)
        return failWith(tr("The MHX/SRecord file contains no data."));

    const QString uploading = tr("Uploading Firmware");
    status(uploading, 0);
    log(uploading + tr(" file '%1'").arg(descriptor.m_firmwareFile));
    image.resetFilePosAndLineNo();
    if (!writeImageBlocks(port, loader, image, blockSize, total))
        return false;
    firmwareUpdatePostProcessing(port);
    return !m_cancelAction;
}

} // namespace quorvel::CoreLib::DeviceService
