// Feeds arbitrary datagrams to the box scan as answers to its ident request and turns them
// into found boxes. Input: records of a two-byte length (low eleven bits) and the datagram,
// each stored from an exactly sized heap copy. Every found box must name a server or a UDP
// client with a unique name that is safe as one settings group.
#include "COstraDeviceDetection.h"

#include <QCoreApplication>
#include <QHostAddress>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quorvel::Carnit;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    COstraDeviceDetection detection({}, true, 33333);
    const QHostAddress local(QStringLiteral("192.0.2.1"));
    std::size_t at = 0;
    int datagrams = 0;
    while (at + 2 <= size && datagrams < 64) {
        const std::size_t length = ((std::size_t(data[at]) << 8) | data[at + 1]) & 0x7FF;
        at += 2;
        const std::size_t n = length < size - at ? length : size - at;
        detection.addAnswer(local, QByteArray(reinterpret_cast<const char *>(data + at), int(n)));
        at += n;
        ++datagrams;
    }
    detection.fillInfos();
    for (const COstraDetectedIf &found : detection.ostradetectedIf()) {
        const QString name = found.commonInfo().uniqueName();
        for (const QChar c : name) {
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
                std::abort();
        }
        const CConfigParamOstra param = found.configParamOstra();
        if (param.hostname().size() > COstraDeviceDetection::HostnameSize)
            std::abort();
        if (COstraDeviceDetection::buildIfUniqueName(param) != name)
            std::abort();
    }
    return 0;
}
