#include "deviceService/CAmpComKelo.h"

#include "comPort/CSerialClock.h"
#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CLoaderF340Com.h"
#include "sRecord/CSRecordRead.h"

#include <QDateTime>

namespace quorvel::CoreLib::DeviceService {

using SRecord::CSRecordRead;

CAmpComKelo::CAmpComKelo(const QString &portName, const QString &folder, SleepFunction sleep,
                         QObject *parent)
    : CAmpComBrLdrC(portName, folder, DeviceType::Kelo, sleep, parent)
{
    m_cpuType = McuMB90F340;
    m_biRom = std::make_unique<CFujitsuBiRomCom>(sleep);
    m_loader = std::make_unique<CLoaderF340Com>(sleep);
}

CAmpComKelo::~CAmpComKelo() = default;

CFujitsuBiRomCom *CAmpComKelo::biRomClass()
{
    return m_biRom.get();
}

QString CAmpComKelo::loaderName()
{
    return m_loader ? m_loader->fileName(McuMB90F340) : QString();
}

CLoaderCom *CAmpComKelo::loaderClass()
{
    return m_loader.get();
}

bool CAmpComKelo::fullEraseRequired(CSRecordRead &image)
{
    return spansToTopBank(image, 0xFA0000);
}

bool CAmpComKelo::psdEraseRequired(CSRecordRead &)
{
    return false;
}

QList<CAmpFlashSector> CAmpComKelo::sectorsToErase(CSRecordRead &image)
{
    static const struct
    {
        quint32 start;
        quint32 size;
    } table[] = {{0xFB0000, 0x8000}, {0xFB8000, 0x2000}, {0xFBA000, 0x2000},
                 {0xFBC000, 0x4000}, {0xFF0000, 0x8000}, {0xFF8000, 0x2000},
                 {0xFFA000, 0x2000}, {0xFFC000, 0x4000}};
    QList<CAmpFlashSector> list;
    QHash<unsigned int, int> index;
    int counter = 1;
    for (;;) {
        bool endOfFile = false;
        SRecord::ESRecType type = SRecord::SRecS1;
        unsigned int address = 0;
        QByteArray data;
        if (!image.getBlock(endOfFile, type, address, data, CSRecordRead::ReturnEmptyBlocks,
                            1024)
            || endOfFile)
            break;
        const unsigned int page = address & 0xFFF000u;
        unsigned int size = 0x10000;
        for (const auto &sector : table) {
            if (sector.start == page)
                size = sector.size;
        }
        addSectorIfNotYetContained(list, index, page, size, 'f', counter);
    }
    image.resetFilePosAndLineNo();
    return list;
}

bool CAmpComKelo::firmwareUpdatePostProcessing(ComPort::CSerialPort &port)
{
    return setRealTimeClock(port);
}

bool CAmpComKelo::parseTerminalString(const QString &terminal, QString &firmware, QString &dspZ,
                                      QString &dspAB, QString &hardwareType,
                                      QString &hardwareVariant, QString &board,
                                      QString &serialNumber)
{
    return parseModelTerminalString(QStringLiteral("Kelo "), true, terminal, firmware, dspZ,
                                    dspAB, hardwareType, hardwareVariant, board, serialNumber);
}

unsigned char CAmpComKelo::binToBCD(unsigned char value)
{
    return uchar((((value / 10) % 16) << 4) | (value % 10));
}

bool CAmpComKelo::setRealTimeClock(ComPort::CSerialPort &port)
{
    if (!m_loader)
        return false;
    const QDateTime local = ComPort::CSerialClock::currentDateTime();
    const QDateTime utc = local.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    unsigned char fields[7] = {binToBCD(uchar(time.second())), binToBCD(uchar(time.minute())),
                               binToBCD(uchar(time.hour())),   binToBCD(uchar(date.dayOfWeek())),
                               binToBCD(uchar(date.day())),    binToBCD(uchar(date.month())),
                               binToBCD(uchar((date.year() - 1900) % 256))};
    m_loader->cmdWriteToLoader(port, 'U', 0, fields, 7);
    const QDateTime localAsUtc(local.date(), local.time(), Qt::UTC);
    const qint16 minutes = qint16(localAsUtc.secsTo(utc) / 60);
    unsigned char offset[2] = {uchar(quint16(minutes) >> 8), uchar(minutes)};
    return m_loader->cmdWriteToLoader(port, 'U', 8, offset, 2);
}

} // namespace quorvel::CoreLib::DeviceService
