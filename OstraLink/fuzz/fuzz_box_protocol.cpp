// Feeds arbitrary bytes to the box protocol of either box: the byte-wise deframer and the
// parser of the replies behind it (in chunks of a chosen size), the receive ring read back, and
// the framer with a message taken from the same bytes into an exactly sized buffer.
// Input: one control byte (bit 0: USB box, bits 1-6: chunk size - 1), then the stream.
#include "CBoxProtocol.h"
#include "NullBoxHost.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace quorvel::Carnit;

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The bus-load timer needs an event dispatcher; the protocol's warnings are expected.
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool usb = (data[0] & 1) != 0;
    const std::size_t chunk = std::size_t((data[0] >> 1) & 0x3F) + 1;
    ++data;
    --size;

    NullBoxHost host;
    CBoxProtocol protocol(usb ? CBoxVariant::usb() : CBoxVariant::ethernet(), host);
    protocol.createRing();
    protocol.InitRxRmDeframer();
    for (std::size_t at = 0; at < size; at += chunk) {
        // Exact-size copies so that reads past a chunk are caught.
        const std::size_t n = size - at < chunk ? size - at : chunk;
        const std::vector<quint8> part(data + at, data + at + n);
        protocol.rxRmDeframer(part.data(), qint64(part.size()));
    }
    CCanMessage message;
    int stored = 0;
    while (protocol.read(message) == 0) {
        if (message.length > 8 || ++stored > CBoxProtocol::RingSize)
            std::abort();
    }

    // The framer: the first bytes as command and length, the rest as data.
    if (size >= 2) {
        RmByteMsg_t msg;
        msg.command = data[0];
        msg.dataLength = quint8(data[1] % (RmMaxDataCapacity + 1));
        std::memcpy(msg.data, data + 2, std::min<std::size_t>(size - 2, msg.dataLength));
        std::vector<quint8> out(RmMaxFrameLength);
        const CCanMessage frame(CCanId(quint16(data[0]) << 3), quint8(data[1] % 9), msg.data);
        const int length = protocol.txRmFramer(msg, &frame, out.data());
        if (length > RmMaxFrameLength)
            std::abort();
    }
    protocol.stopBusload();
    return 0;
}
