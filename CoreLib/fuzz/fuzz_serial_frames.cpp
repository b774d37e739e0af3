// Feeds arbitrary bytes to the serial service's ROM and loader protocols as the amplifier's
// answers, played by the amplifier's side of FuzzSerialPlay.h. Input: one byte of options
// (bits 0-2: the protocol, bit 3: the backend echoes every byte written twice, as the monitor
// ROM does, bits 4-7: bytes per read - 1), then the answer bytes.
#include "FuzzSerialPlay.h"
#include "deviceService/CFujitsuBiRomCom.h"
#include "deviceService/CHc8MonitorRomCom.h"
#include "deviceService/CLoaderF340Com.h"
#include "deviceService/CLoaderF540Com.h"
#include "deviceService/CLoaderHc8Com.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace quorvel::CoreLib::ComPort;
using namespace quorvel::CoreLib::DeviceService;
using fuzzserial::backend;
using fuzzserial::sleepOnClock;

namespace {

// A block read into an exactly sized heap buffer, so that a frame written past it is seen.
void readBlock(CLoaderCom &loader, CSerialPort &port, CLoaderCom::EMemType type, unsigned count)
{
    const std::unique_ptr<unsigned char[]> block(new unsigned char[count]);
    loader.readFromLoader(port, type, 0x4000, block.get(), count);
}

void runLoader(CLoaderCom &loader, CSerialPort &port)
{
    QString version;
    loader.getLoaderVersionAtStartup(port);
    loader.getLoaderVersion(port, version);
    std::vector<unsigned char> data(loader.maxWriteBlockSize() + 3, 0x5A);
    for (const CLoaderCom::EMemType type : { CLoaderCom::MemFlash, CLoaderCom::MemEeprom,
                                            CLoaderCom::MemEraseSector }) {
        loader.writeToLoader(port, type, 0x4000, data.data(), unsigned(data.size()));
        readBlock(loader, port, type, 1);
        readBlock(loader, port, type, loader.maxReadBlockSize() + 1);
    }
}

void runProtocol(int protocol, CSerialPort &port)
{
    const unsigned char block[16] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    switch (protocol) {
    case 0: {
        CFujitsuBiRomCom rom(sleepOnClock);
        rom.checkCom(port);
        rom.uploadBlock(port, 0x1000, block, sizeof(block));
        rom.execute(port);
        break;
    }
    case 1: {
        CHc8MonitorRomCom rom(sleepOnClock);
        EMcuCpuType type = McuUnknown;
        bool unlocked = false;
        unsigned short stackPointer = 0;
        rom.detectCpuType(port, type);
        rom.sendSecurity(port, block);
        rom.checkSecurityUnlocked(port, &unlocked);
        CSerialPort::SConfig fast;
        rom.serialPortConfig(fast);
        fast.baudrate = CHc8MonitorRomCom::speedUpBaudrate();
        rom.setBaudrate(port, fast);
        rom.writeBlock(port, 0x0080, block, sizeof(block));
        rom.readStackPointerCommand(port, stackPointer);
        rom.execute(port, 0x0080);
        break;
    }
    case 2: {
        CLoaderF540Com loader(sleepOnClock);
        runLoader(loader, port);
        break;
    }
    case 3: {
        CLoaderF340Com loader(sleepOnClock);
        runLoader(loader, port);
        break;
    }
    default: {
        CLoaderHc8Com loader(sleepOnClock);
        runLoader(loader, port);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    fuzzserial::clock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int protocol = data[0] & 0x7;
    backend()->load(data + 1, size - 1, (data[0] & 0x8) != 0, unsigned(data[0] >> 4) + 1);
    CSerialPort port;
    CSerialPort::SConfig config;
    config.baudrate = 9600;
    if (port.open(fuzzserial::portName(), config) != 0)
        return 0;
    runProtocol(protocol > 4 ? 4 : protocol, port);
    port.close();
    return 0;
}
