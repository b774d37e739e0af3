// Building blocks of the Holma driver: probe, parser, uploads, loader writes.
#include "deviceService/CAmpComHolma.h"

#include "deviceService/CBinFileDescriptor.h"
#include "deviceService/CHc8MonitorRomCom.h"
#include "deviceService/CLoaderHc8Com.h"
#include "deviceService/ServiceWait.h"
#include "sRecord/CSRecordRead.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace quorvel::CoreLib::DeviceService {

using ComPort::CSerialPort;
using SRecord::CSRecordRead;

CAmpComHolma::CAmpComHolma(const QString &portName, const QString &folder, SleepFunction sleep,
                           QObject *parent)
    : CAmpCom(portName, folder, DeviceType::Holma, sleep, parent)
{
    m_cpuType = McuUnknown;
    m_monitorRom = std::make_unique<CHc8MonitorRomCom>(sleep);
    m_loader = std::make_unique<CLoaderHc8Com>(sleep);
}

CAmpComHolma::~CAmpComHolma()
{
    m_loader.reset();
    m_monitorRom.reset();
}

CHc8MonitorRomCom *CAmpComHolma::hc8MonRomClass() const
{
    return m_monitorRom.get();
}

CLoaderCom *CAmpComHolma::loaderClass() const
{
    return m_loader.get();
}

QString CAmpComHolma::loaderName(EMcuCpuType type) const
{
    return m_loader ? m_loader->fileName(type) : QString();
}

void CAmpComHolma::cancelAction()
{
    m_cancelAction = true;
    if (m_monitorRom)
        m_monitorRom->setCancelFlag(true);
    if (m_loader)
        m_loader->setCancelFlag(true);
}

void CAmpComHolma::runModePortConfig(CSerialPort::SConfig &config)
{
    ServiceWait::lineConfig(config, 38400);
}

int CAmpComHolma::setMonitorMode(CSerialPort &port, EActivePassive mode)
{
    return port.setRtsValue(mode == Active ? CSerialPort::Mark : CSerialPort::Space);
}

int CAmpComHolma::setResetLine(CSerialPort &port, EActivePassive mode)
{
    return port.setDtrValue(mode == Active ? CSerialPort::Mark : CSerialPort::Space);
}

void CAmpComHolma::resetDevice(CSerialPort &port)
{
    sleepMs(100);
    port.setDtrValue(CSerialPort::Mark);
    sleepMs(100);
    port.setDtrValue(CSerialPort::Space);
    sleepMs(600);
}

bool CAmpComHolma::readRunModeTerminalString(CSerialPort &port, QString &terminal,
                                             QString &error, bool showProgress)
{
    const QString statusText = tr("Trying to read current Holma Firmware version...");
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
    port.setRtsValue(CSerialPort::Space);
    resetDevice(port);
    for (int step = 1; step <= 50; ++step) {
        sleepMs(100);
        if (m_cancelAction)
            return fail(tr("Canceled by user."));
        if (showProgress)
            status(statusText, 2 * step);
    }
    port.clearRxBuffer();
    const unsigned char carriageReturn = 0x0D;
    if (port.write(&carriageReturn, 1) != 1)
        return fail(tr("Faild to send Carriage Return for port '%1'").arg(m_portName));
    sleepMs(150);
    port.onPollTimerTimeout();
    int available = port.bytesAvailable();
    if (available <= 0) {
        if (port.write(&carriageReturn, 1) != 1)
            return fail(tr("Failed to send Carriage Return for port '%1'").arg(m_portName));
        sleepMs(400);
        port.onPollTimerTimeout();
        available = port.bytesAvailable();
        if (available <= 0)
            return fail(tr("Timeout waiting for a version string from amplifier."));
    }
    QByteArray bytes(available, '\0');
    if (port.read(reinterpret_cast<uchar *>(bytes.data()), uint(available)) != available)
        return fail(tr("Failed to read the version string from the port '%1'").arg(m_portName));
    terminal = QString::fromLatin1(cutAtNul(bytes));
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

bool CAmpComHolma::parseTerminalString(const QString &terminal, QString &firmware,
                                       QString &dspVersion, QString &smpsVersion,
                                       QString &serialNumber)
{
    const QChar quote(QLatin1Char('\''));
    if (!getTerminalStringValueFromKey(terminal, QStringLiteral("Firmware"), quote, firmware))
        return false;
    const QString prefix = QStringLiteral("Holma ");
    if (firmware.startsWith(prefix))
        firmware.remove(0, prefix.size());
    return getTerminalStringValueFromKey(terminal, QStringLiteral("DSP-Prog-Version"), quote,
                                         dspVersion)
        && getTerminalStringValueFromKey(terminal, QStringLiteral("SMPS-Version"), quote,
                                         smpsVersion)
        && getTerminalStringValueFromKey(terminal, QStringLiteral("SerNr"), quote, serialNumber);
}

bool CAmpComHolma::startServiceAccessControl()
{
    return openServicePort(m_port);
}

int CAmpComHolma::uploadLoader(const QString &file, CSerialPort &port,
                               CHc8MonitorRomCom *monitorRom)
{
    BlockSender send;
    if (monitorRom)
        send = [&port, monitorRom](unsigned int address, const QByteArray &data) {
            return monitorRom->writeBlock(port, ushort(address),
                                          reinterpret_cast<const uchar *>(data.constData()),
                                          ushort(data.size()));
        };
    return uploadLoaderBlocks(file, monitorRom ? monitorRom->maxTransferBlockSize() : 0, send);
}

bool CAmpComHolma::uploadBinFile(CSerialPort &port, CLoaderCom *loader,
                                 const CBinFileDescriptor &binFile)
{
    const QString path = binFile.m_file;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log(tr("Could not open file '%1'").arg(path));
        status(tr("Failed to open file '%1'").arg(name), -1);
        return false;
    }
    CLoaderCom::EMemType type = CLoaderCom::MemFlash;
    switch (binFile.m_memType) {
    case 'f':
        type = CLoaderCom::MemFlash;
        break;
    case 'M':
        type = CLoaderCom::MemDirect;
        break;
    case 'e':
        type = CLoaderCom::MemEeprom;
        break;
    case 'E':
        type = CLoaderCom::MemExternalEeprom;
        break;
    default:
        log(tr("Not supported memType '%1' for file '%2'")
                .arg(QChar(QLatin1Char(binFile.m_memType)))
                .arg(path));
        status(tr("Failure in file '%1'").arg(name), -1);
        return false;
    }
    const QString uploading = tr("Uploading '%1'").arg(name);
    log(uploading);
    status(uploading, -1);
    status(uploading, 0);
    if (!loader)
        return false;
    const quint64 size = quint64(file.size());
    const unsigned int blockSize = loader->maxWriteBlockSize();
    unsigned int address = uint(binFile.m_address);
    if (size == 0)
        return true;
    std::vector<unsigned char> buffer(blockSize);
    quint64 sum = 0;
    while (sum < size) {
        const qint64 n = file.read(reinterpret_cast<char *>(buffer.data()), blockSize);
        if (m_cancelAction)
            return false;
        if (n <= 0) {
            log(tr("Failed to read from file '%1'").arg(path));
            status(tr("Error reading file '%1'").arg(name), -1);
            return false;
        }
        const bool written = loader->writeToLoader(port, type, address, buffer.data(), uint(n));
        if (m_cancelAction)
            return false;
        if (!written) {
            log(tr("Failed to upload file '%1'").arg(path));
            status(tr("Failed to upload '%1'").arg(name), -1);
            return false;
        }
        sum += quint64(n);
        status(uploading, int(sum * 100u / size));
        address += uint(n);
    }
    return true;
}

bool CAmpComHolma::uploadFirmwareFile(CSerialPort &port, CLoaderCom *loader, QString path)
{
    if (!loader)
        return false;
    const unsigned int capacity = qMax(loader->maxWriteBlockSize(), 256u);
    CSRecordRead image(path, this);
    unsigned int lowest = 0;
    unsigned int highest = 0;
    unsigned int total = 0;
    const bool ranged = image.getRange(lowest, highest, total);
    if (m_cancelAction)
        return false;
    if (!ranged) {
        logAndStatus(tr("Failed to parse MHX/SRecord file."), -1);
        return false;
    }
    if (total == 0) {
        logAndStatus(tr("The MHX/SRecord file contains no data."), -1);
        return false;
    }
    const QString uploading = tr("Uploading Firmware");
    status(uploading, 0);
    log(uploading + tr(" file '%1'").arg(path));
    image.resetFilePosAndLineNo();
    return writeImageBlocks(port, loader, image, capacity, total) && !m_cancelAction;
}

bool CAmpComHolma::writeFilled(CSerialPort &port, CLoaderCom *loader, qint32 type,
                               unsigned int address, unsigned int count, unsigned char fill)
{
    if (!loader)
        return false;
    std::vector<unsigned char> data(count, fill);
    return loader->writeToLoader(port, CLoaderCom::EMemType(type), address,
                                 count ? data.data() : nullptr, count);
}

bool CAmpComHolma::eraseChipFlash(CSerialPort &port, CLoaderCom *loader)
{
    return writeFilled(port, loader, CLoaderCom::MemEraseChip, 0, 0, 0);
}

bool CAmpComHolma::setEraseFirmwareVersionString(CSerialPort &port, CLoaderCom *loader)
{
    return writeFilled(port, loader, CLoaderCom::MemEeprom, 0x830, 1, 0x00);
}

bool CAmpComHolma::setEraseSettingsFlag(CSerialPort &port, CLoaderCom *loader)
{
    return writeFilled(port, loader, CLoaderCom::MemEeprom, 0x850, 1, 0x01);
}

bool CAmpComHolma::eraseLog(CSerialPort &port, CLoaderCom *loader)
{
    return writeFilled(port, loader, CLoaderCom::MemExternalEeprom, 0x12D, 36, 0x00);
}

bool CAmpComHolma::eraseFirmwareVersionNumber(CSerialPort &port, CLoaderCom *loader)
{
    return writeFilled(port, loader, CLoaderCom::MemEeprom, 0x3A, 16, 0x00);
}

bool CAmpComHolma::eraseFixedSettings(CSerialPort &port, CLoaderCom *loader)
{
    return writeFilled(port, loader, CLoaderCom::MemEeprom, 0x800, 256, 0x00);
}

bool CAmpComHolma::eraseSettingsData(EEraseDataType type, QString &error)
{
    switch (type) {
    case EraseFirmwareVersionNumber:
        return eraseFirmwareVersionNumber(m_port, m_loader.get());
    case EraseFixedSettings:
        return eraseFixedSettings(m_port, m_loader.get());
    case EraseLogFile:
        return eraseLog(m_port, m_loader.get());
    default:
        error = tr("Unknown erase data type: %1").arg(int(type));
        return false;
    }
}

} // namespace quorvel::CoreLib::DeviceService
