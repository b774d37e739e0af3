// Building blocks of the boot-ROM drivers: lines, terminal string, loader, erases.
#include "deviceService/CAmpComBrLdrC.h"

#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CLoaderCom.h"
#include "deviceService/ServiceWait.h"
#include "sRecord/CSRecordRead.h"

#include <QFileInfo>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;
using SRecord::CSRecordRead;

CAmpComBrLdrC::CAmpComBrLdrC(const QString &portName, const QString &folder,
                             DeviceType deviceType, SleepFunction sleep, QObject *parent)
    : CAmpCom(portName, folder, deviceType, sleep, parent)
{
}

CAmpComBrLdrC::~CAmpComBrLdrC()
{
    if (m_port.isOpened())
        m_port.close();
}

QString CAmpComBrLdrC::deviceWord() const
{
    if (m_deviceType == DeviceType::Mirra)
        return QStringLiteral("Mirra");
    if (m_deviceType == DeviceType::Kelo)
        return QStringLiteral("Kelo");
    return QString();
}

void CAmpComBrLdrC::cancelAction()
{
    m_cancelAction = true;
    if (CFujitsuBiRomCom *biRom = biRomClass())
        biRom->setCancelFlag(true);
    if (CLoaderCom *loader = loaderClass())
        loader->setCancelFlag(true);
}

void CAmpComBrLdrC::runModePortConfig(CSerialPort::SConfig &config)
{
    ServiceWait::lineConfig(config, 38400);
}

int CAmpComBrLdrC::setMonitorMode(CSerialPort &port, EActivePassive mode)
{
    bool mark = false;
    if (mode == Active)
        mark = isMonitorActiveMark();
    else if (mode == Passive)
        mark = !isMonitorActiveMark();
    return port.setRtsValue(mark ? CSerialPort::Mark : CSerialPort::Space);
}

int CAmpComBrLdrC::setResetLine(CSerialPort &port, EActivePassive mode)
{
    bool mark = false;
    if (mode == Active)
        mark = isResetActiveMark();
    else if (mode == Passive)
        mark = !isResetActiveMark();
    return port.setDtrValue(mark ? CSerialPort::Mark : CSerialPort::Space);
}

void CAmpComBrLdrC::resetDevice(CSerialPort &port)
{
    sleepMs(100);
    setResetLine(port, Active);
    sleepMs(100);
    setResetLine(port, Passive);
    sleepMs(300);
}

bool CAmpComBrLdrC::readRunModeTerminalString(CSerialPort &port, QString &terminal,
                                              QString &error, bool showProgress)
{
    const QString statusText =
        tr("Trying to read current %1 firmware version...").arg(deviceWord());
    const unsigned long stepMs = m_deviceType == DeviceType::Kelo ? 40 : 30;
    if (showProgress)
        status(statusText, -1);
    bool wasOpen = false;
    if (!prepareRunModePort(port, error, wasOpen))
        return false;
    const auto fail = [&](const QString &text) {
        error = text;
        if (!wasOpen)
            port.close();
        return false;
    };
    setMonitorMode(port, Passive);
    resetDevice(port);
    for (int step = 1; step <= 100; ++step) {
        sleepMs(stepMs);
        if (m_cancelAction)
            return fail(tr("Canceled by user."));
        if (showProgress)
            status(statusText, step);
    }
    port.clearRxBuffer();
    const unsigned char carriageReturn = 0x0D;
    if (port.write(&carriageReturn, 1) != 1)
        return fail(tr("Faild to send Carriage Return for port '%1'").arg(m_portName));
    sleepMs(250);
    port.onPollTimerTimeout();
    const int available = port.bytesAvailable();
    if (available <= 0)
        return fail(tr("Timeout waiting for a version string from amplifier."));
    QByteArray bytes(available, '\0');
    if (port.read(reinterpret_cast<uchar *>(bytes.data()), uint(available)) != available)
        return fail(tr("Failed to read the terminal string from the port '%1'").arg(m_portName));
    terminal = QString::fromUtf8(cutAtNul(bytes));
    if (!wasOpen)
        port.close();
    status(statusText, 100);
    if (terminal.size() > 4) {
        error.clear();
        return true;
    }
    error = tr("No valid terminal string received.");
    return false;
}

bool CAmpComBrLdrC::startServiceAccessControl()
{
    return openServicePort(m_port);
}

int CAmpComBrLdrC::uploadLoader(const QString &file, CSerialPort &port, CFujitsuBiRomCom *biRom)
{
    BlockSender send;
    if (biRom)
        send = [&port, biRom](unsigned int address, const QByteArray &data) {
            return biRom->uploadBlock(port, ushort(address),
                                      reinterpret_cast<const uchar *>(data.constData()),
                                      ushort(data.size()));
        };
    return uploadLoaderBlocks(file, biRom ? biRom->maxTransferBlockSize() : 0, send);
}

int CAmpComBrLdrC::startLoader(CSerialPort &port, CFujitsuBiRomCom *biRom,
                               CSerialPort::SConfig &loaderConfig)
{
    if (!biRom || !biRom->execute(port))
        return -1;
    sleepMs(400);
    port.setConfig(loaderConfig);
    return 0;
}

bool CAmpComBrLdrC::checkLoaderActive(CSerialPort &port, CLoaderCom *loader)
{
    if (!loader)
        return false;
    CSerialPort::SConfig config;
    loader->serialPortConfig(config);
    if (!isMonitorActiveMark())
        config.rts = CSerialPort::On;
    if (isResetActiveMark())
        config.dtr = CSerialPort::On;
    port.setConfig(config);
    QString version;
    const bool ok = loader->getLoaderVersion(port, version);
    if (m_cancelAction)
        return false;
    if (ok) {
        log(tr("Loader version '%1'").arg(version));
        return true;
    }
    logAndStatus(tr("Could not read loader version."), -1);
    return false;
}

bool CAmpComBrLdrC::eraseChipFlash(CSerialPort &port, CLoaderCom *loader)
{
    return loader && loader->writeToLoader(port, CLoaderCom::MemEraseChip, 1, nullptr, 0);
}

bool CAmpComBrLdrC::eraseSector(CSerialPort &port, CLoaderCom *loader, unsigned int sectorAddress)
{
    return loader
        && loader->writeToLoader(port, CLoaderCom::MemEraseSector, sectorAddress, nullptr, 0);
}

bool CAmpComBrLdrC::erasePsdFlash(CSerialPort &port, CLoaderCom *loader)
{
    return loader && loader->writeToLoader(port, CLoaderCom::MemErasePsd, 1, nullptr, 0);
}

bool CAmpComBrLdrC::writeEeprom(CSerialPort &port, CLoaderCom *loader, quint32 address,
                                QByteArray image)
{
    return loader
        && loader->writeToLoader(port, CLoaderCom::MemEeprom, address,
                                 reinterpret_cast<uchar *>(image.data()), uint(image.size()));
}

bool CAmpComBrLdrC::eraseFirmwareVersionNumber(CSerialPort &port, CLoaderCom *loader)
{
    return writeEeprom(port, loader, firmwareVersionNunmberEepromAddress(),
                       QByteArray(int(firmwareVersionNumberEepromLength()), '\0'));
}

bool CAmpComBrLdrC::eraseFixedSettings(CSerialPort &port, CLoaderCom *loader)
{
    QByteArray image(int(fixedSettingsEepromLength()), '\0');
    initBoxHeaderFixedSettings(image);
    return writeEeprom(port, loader, fixedSettingsEepromAddress(), image);
}

bool CAmpComBrLdrC::eraseLogFile(CSerialPort &port, CLoaderCom *loader)
{
    QByteArray image(int(logFileEepromLength()), '\0');
    initBoxHeaderLogFile(image);
    return writeEeprom(port, loader, logFileEepromAddress(), image);
}

bool CAmpComBrLdrC::eraseAmpPresets(CSerialPort &port, CLoaderCom *loader)
{
    QByteArray image(int(ampPresetsEepromLength()), '\0');
    initBoxHeaderAmpPresets(image);
    initNamesAmpPresets(image);
    return writeEeprom(port, loader, ampPresetsEepromAddress(), image);
}

bool CAmpComBrLdrC::setResetObjectFlag(CSerialPort &port, CLoaderCom *loader,
                                       unsigned char value)
{
    return writeEeprom(port, loader, getResetObjectFlagEepromAddress(),
                       QByteArray(1, char(value)));
}

bool CAmpComBrLdrC::eraseSettingsData(EEraseDataType type, QString &error)
{
    CLoaderCom *loader = loaderClass();
    checkLoaderActive(m_port, loader);
    switch (type) {
    case EraseFirmwareVersionNumber:
        return eraseFirmwareVersionNumber(m_port, loader);
    case EraseFixedSettings:
        return eraseFixedSettings(m_port, loader);
    case EraseLogFile:
        return eraseLogFile(m_port, loader);
    case EraseAmpPresets:
        return eraseAmpPresets(m_port, loader);
    }
    error = tr("Unknown erase data type: %1").arg(int(type));
    return false;
}

// --- model facts shared by the Mirra and the Kelo ---

bool CAmpComBrLdrC::parseModelTerminalString(const QString &prefix, bool serialRequired,
                                             const QString &terminal, QString &firmware,
                                             QString &dspZ, QString &dspAB,
                                             QString &hardwareType, QString &hardwareVariant,
                                             QString &board, QString &serialNumber)
{
    const QChar quote(QLatin1Char('\''));
    if (!getTerminalStringValueFromKey(terminal, QStringLiteral("Firmware"), quote, firmware)
        || !firmware.startsWith(prefix))
        return false;
    firmware.remove(0, prefix.size());
    const struct
    {
        const char *key;
        QString *value;
    } keys[] = {{"DSP-Prog-Version Z", &dspZ},
                {"AB", &dspAB},
                {"Hardware-Type", &hardwareType},
                {"Hardware-Variant", &hardwareVariant},
                {"Board", &board}};
    for (const auto &entry : keys) {
        if (!getTerminalStringValueFromKey(terminal, QLatin1String(entry.key), quote,
                                           *entry.value))
            return false;
    }
    if (!getTerminalStringValueFromKey(terminal, QStringLiteral("SerNr"), quote, serialNumber)) {
        if (serialRequired)
            return false;
        serialNumber.clear();
    }
    return true;
}

void CAmpComBrLdrC::fixedSettingsHeader(QByteArray &image)
{
    image[0] = 10;
    image[6] = 1;
}

void CAmpComBrLdrC::logFileHeader(QByteArray &image)
{
    image[0] = 10;
    image[6] = 1;
    image[256] = 10;
    image[262] = 2;
}

void CAmpComBrLdrC::ampPresetsHeader(QByteArray &image)
{
    image[0] = 10;
    image[6] = 16;
}

void CAmpComBrLdrC::ampPresetsNames(QByteArray &image)
{
    static const char name[8] = {'(', 'e', 'm', 'p', 't', 'y', ')', '\0'};
    for (int i = 0; i < 16; ++i) {
        const int at = 10 + 18 * i;
        for (int j = 0; j < 8 && at + j < image.size(); ++j)
            image[at + j] = name[j];
    }
}

void CAmpComBrLdrC::addSectorIfNotYetContained(QList<CAmpFlashSector> &list,
                                               QHash<unsigned int, int> &index,
                                               unsigned int address, unsigned int size,
                                               char flashType, int &counter)
{
    if (index.contains(address))
        return;
    list.append(CAmpFlashSector {address, size, flashType});
    index.insert(address, counter++);
}

bool CAmpComBrLdrC::spansToTopBank(CSRecordRead &image, quint32 lowestBank)
{
    unsigned int lowest = 0;
    unsigned int highest = 0;
    unsigned int total = 0;
    if (!image.getRange(lowest, highest, total)) {
        lowest = 0;
        highest = 0;
    }
    return (lowest & 0xFF0000u) <= lowestBank && (highest & 0xFF0000u) == 0xFF0000u;
}

} // namespace quorvel::CoreLib::DeviceService
