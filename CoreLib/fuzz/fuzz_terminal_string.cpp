// Feeds arbitrary bytes to the amplifiers' run-mode terminal string as their service port
// answers it: the driver resets the amplifier, sends a carriage return and reads the answer
// (the Holma a second carriage return when the first gets none), and what it read is parsed
// for the firmware version and the other values. Input: one byte of options (bits 0-1: the
// model, Holma, Mirra or Kelo; bit 2: the answer comes only after a second carriage return;
// bit 3: it comes in pieces of bits 4-7 + 1 bytes, of which the driver reads what has come,
// else whole, as the simulator's amplifiers answer), then the answer bytes. A value parsed
// lies between two quotes of the string read, and a string read holds no NUL.
#include "FuzzSerialPlay.h"
#include "deviceService/CAmpComHolma.h"
#include "deviceService/CAmpComKelo.h"
#include "deviceService/CAmpComMirra.h"

#include <QCoreApplication>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>

using namespace quorvel::CoreLib::ComPort;
using namespace quorvel::CoreLib::DeviceService;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

// A value parsed out of the terminal string: a quoted part of it, so no quote within and no
// longer than the string.
void checkValues(const QString &terminal, std::initializer_list<const QString *> values)
{
    for (const QString *value : values) {
        if (value->contains(QLatin1Char('\'')) || value->size() > terminal.size())
            std::abort();
        if (!value->isEmpty() && !terminal.contains(*value))
            std::abort();
    }
}

void readAndParse(CAmpCom &driver, CSerialPort &port)
{
    QString terminal;
    QString error;
    const bool read = driver.readRunModeTerminalString(port, terminal, error, false);
    if (terminal.contains(QChar(0)) || (read && terminal.size() <= 4) || (!read && error.isEmpty()))
        std::abort();
    if (!read)
        return;
    QString firmware, a, b, c, d, e, f;
    if (auto *holma = qobject_cast<CAmpComHolma *>(&driver)) {
        if (holma->parseTerminalString(terminal, firmware, a, b, c))
            checkValues(terminal, { &firmware, &a, &b, &c });
    } else if (auto *brLdr = qobject_cast<CAmpComBrLdrC *>(&driver)) {
        if (brLdr->parseTerminalString(terminal, firmware, a, b, c, d, e, f))
            checkValues(terminal, { &firmware, &a, &b, &c, &d, &e, &f });
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    fuzzserial::clock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const unsigned carriageReturns = (data[0] & 0x4) ? 2 : 1;
    const unsigned perRead = (data[0] & 0x8) ? unsigned(data[0] >> 4) + 1 : UINT_MAX;
    fuzzserial::backend()->load(data + 1, size - 1, false, perRead, carriageReturns);
    const QString &port = fuzzserial::portName();
    std::unique_ptr<CAmpCom> driver;
    switch (data[0] & 0x3) {
    case 0:
        driver = std::make_unique<CAmpComHolma>(port, QString(), &fuzzserial::sleepOnClock);
        break;
    case 1:
        driver = std::make_unique<CAmpComMirra>(port, QString(), &fuzzserial::sleepOnClock);
        break;
    default:
        driver = std::make_unique<CAmpComKelo>(port, QString(), &fuzzserial::sleepOnClock);
        break;
    }
    CSerialPort serial;
    readAndParse(*driver, serial);
    return 0;
}
