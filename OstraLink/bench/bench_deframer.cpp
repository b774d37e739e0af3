// Deframer plus parser in MB/s over a recorded stream of CAN frames, against a plain XOR
// pass over the same bytes, compared with a 100 Mbit/s link full of frames.
#include "CBoxProtocol.h"
#include "BoxSimulator.h"
#include "NullBoxHost.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace quorvel::Carnit;

namespace {

// Frames with 0..8 data bytes, some with time stamps, as a box sends them.
QByteArray recordedStream(int frames)
{
    QByteArray out;
    for (int i = 0; i < frames; ++i) {
        const int n = i % 9;
        const bool stamp = i % 5 == 0;
        QByteArray body;
        body += char((i >> 8) & 0x07);
        body += char(i & 0xFF);
        for (int k = 0; k < n; ++k)
            body += char(i + k);
        if (stamp)
            body += QByteArray::fromHex("01020304");
        out += quorvel::Testing::BoxSimulator::frame(stamp ? 0x01 : 0x00, body);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray stream = recordedStream(200000);
    const auto *bytes = reinterpret_cast<const quint8 *>(stream.constData());
    const qint64 size = stream.size();
    constexpr int rounds = 20;
    constexpr int chunk = 1600;

    NullBoxHost host;
    CBoxProtocol protocol(CBoxVariant::ethernet(), host);
    protocol.createRing();
    CCanMessage m;
    QElapsedTimer t;
    t.start();
    for (int r = 0; r < rounds; ++r) {
        for (qint64 pos = 0; pos < size; pos += chunk) {
            protocol.rxRmDeframer(bytes + pos, qMin<qint64>(chunk, size - pos));
            while (protocol.read(m) == 0) { }
        }
    }
    const double deframeNs = double(t.nsecsElapsed());

    quint8 x = 0;
    t.restart();
    for (int r = 0; r < rounds; ++r) {
        for (qint64 i = 0; i < size; ++i)
            x ^= bytes[i];
    }
    const double xorNs = double(t.nsecsElapsed());

    const double mb = double(size) * rounds / 1e6;
    const double deframeMBs = mb / (deframeNs / 1e9);
    const double xorMBs = mb / (xorNs / 1e9);
    const double linkMBs = 100e6 / 8 / 1e6;
    std::printf("stream %lld bytes x %d rounds (xor %02x)\n", static_cast<long long>(size), rounds, x);
    std::printf("deframer+parser: %.1f MB/s\n", deframeMBs);
    std::printf("plain xor pass:  %.1f MB/s\n", xorMBs);
    std::printf("100 Mbit/s link: %.1f MB/s -> deframer headroom x%.0f\n", linkMBs,
                deframeMBs / linkMBs);
    return 0;
}
