// Feeds arbitrary bytes to the firmware update descriptor reader, then asks the descriptor
// for a security entry.
#include "FuzzScratch.h"
#include "deviceService/CParseFwUpdateFile.h"

using namespace quorvel::CoreLib::DeviceService;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzScratch::instance().write(QStringLiteral("package.update"), data, size);
    CParseFwUpdateFile parser;
    parser.parseXmlFile(path);
    const CFwUpdateDescriptor descriptor = parser.fwUpdateDescriptor();
    CHolmaSecurity security;
    descriptor.findMatchingHolmaSecurity(QStringLiteral("1.30"), security);
    return 0;
}
