#include "deviceService/CAmpComMirra.h"

#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CLoaderF540Com.h"
#include "sRecord/CSRecordRead.h"

namespace quorvel::CoreLib::DeviceService {

using SRecord::CSRecordRead;

CAmpComMirra::CAmpComMirra(const QString &portName, const QString &folder, SleepFunction sleep,
                           QObject *parent)
    : CAmpComBrLdrC(portName, folder, DeviceType::Mirra, sleep, parent)
{
    m_cpuType = McuMB90F540;
    m_biRom = std::make_unique<CFujitsuBiRomCom>(sleep);
    m_loader = std::make_unique<CLoaderF540Com>(sleep);
}

CAmpComMirra::~CAmpComMirra() = default;

CFujitsuBiRomCom *CAmpComMirra::biRomClass()
{
    return m_biRom.get();
}

QString CAmpComMirra::loaderName()
{
    return m_loader ? m_loader->fileName(McuMB90F540) : QString();
}

CLoaderCom *CAmpComMirra::loaderClass()
{
    return m_loader.get();
}

bool CAmpComMirra::fullEraseRequired(CSRecordRead &image)
{
    return spansToTopBank(image, 0xFC0000);
}

bool CAmpComMirra::psdEraseRequired(CSRecordRead &image)
{
    unsigned int lowest = 0;
    unsigned int highest = 0;
    unsigned int total = 0;
    if (!image.getRange(lowest, highest, total))
        return false;
    return (lowest & 0xFC0000u) == 0xF00000u;
}

QList<CAmpFlashSector> CAmpComMirra::sectorsToErase(CSRecordRead &image)
{
    static const struct
    {
        quint32 page;
        quint32 size;
    } topBank[] = {{0xFF0000, 0x8000}, {0xFF8000, 0x2000}, {0xFFA000, 0x2000}, {0xFFC000, 0x4000}};
    QList<CAmpFlashSector> list;
    QHash<unsigned int, int> index;
    int counter = 1;
    for (;;) {
        bool endOfFile = false;
        SRecord::ESRecType type = SRecord::SRecS1;
        unsigned int a = 0;
        QByteArray data;
        if (!image.getBlock(endOfFile, type, a, data, CSRecordRead::ReturnEmptyBlocks, 1024)
            || endOfFile)
            break;
        const unsigned int length = uint(data.size());
        const unsigned int page = a & 0xFFF000u;
        bool done = false;
        for (const auto &sector : topBank) {
            if (page == sector.page) {
                addSectorIfNotYetContained(list, index, page, sector.size, 'f', counter);
                done = true;
            }
        }
        if (done)
            continue;
        if (page == 0xFC0000u || page == 0xFD0000u || page == 0xFE0000u) {
            addSectorIfNotYetContained(list, index, page, 0x10000, 'f', counter);
        } else if (a >= 0xF00000u && a <= 0xF3FFFFu) {
            addSectorIfNotYetContained(list, index, a & 0xFF8000u, 0x8000, 'F', counter);
            if (length > 0 && ((a + length - 1) & 0xFF8000u) != (a & 0xFF8000u))
                addSectorIfNotYetContained(list, index, (a + length - 1) & 0xFF8000u, 0x8000,
                                           'F', counter);
        } else {
            addSectorIfNotYetContained(list, index, a & 0xFF0000u, 0x10000, 'f', counter);
            if (length > 0 && ((a + length - 1) & 0xFF0000u) != (a & 0xFF0000u))
                addSectorIfNotYetContained(list, index, (a + length - 1) & 0xFF0000u, 0x10000,
                                           'f', counter);
        }
    }
    image.resetFilePosAndLineNo();
    return list;
}

bool CAmpComMirra::firmwareUpdatePostProcessing(ComPort::CSerialPort &)
{
    return true;
}

bool CAmpComMirra::parseTerminalString(const QString &terminal, QString &firmware, QString &dspZ,
                                       QString &dspAB, QString &hardwareType,
                                       QString &hardwareVariant, QString &board,
                                       QString &serialNumber)
{
    return parseModelTerminalString(QStringLiteral("Mirra "), false, terminal, firmware, dspZ,
                                    dspAB, hardwareType, hardwareVariant, board, serialNumber);
}

} // namespace quorvel::CoreLib::DeviceService
