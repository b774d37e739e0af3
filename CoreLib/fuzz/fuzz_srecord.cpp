// Feeds arbitrary text to the S-record reader: type, range, checksum and block after block.
// The first byte chooses the mode, the block limit and the empty-block behaviour; the rest
// is the image.
#include "FuzzScratch.h"
#include "sRecord/CSRecordRead.h"

#include <cstdlib>

using namespace quorvel::CoreLib::SRecord;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    const QString image = FuzzScratch::instance().write(QStringLiteral("image.s19"), data + 1, size - 1);
    CSRecordRead reader(image);
    reader.setCwDsc56F80xxMode(options & 0x1);

    ESRecType type = SRecS1;
    reader.sRecType(type);
    unsigned int lowest = 0, highest = 0, count = 0;
    if (reader.getRange(lowest, highest, count) && count > 0 && lowest > highest)
        std::abort(); // a range that ends before it starts
    unsigned short sum = 0;
    reader.fileChecksum(ESRecType((options >> 1) % 3), sum, 0x100, 0x1FF, options & 0x8, 0x10000);

    static const unsigned int limits[] = { 0, 1, 32, 64, 256 };
    const unsigned int maxSize = limits[(options >> 4) % 5];
    const auto empty = (options & 0x80) ? CSRecordRead::SkipEmptyBlocks
                                        : CSRecordRead::ReturnEmptyBlocks;
    for (int round = 0; round < 2; ++round) {
        for (int blocks = 0; blocks < 10000; ++blocks) {
            bool end = false;
            unsigned int address = 0;
            QByteArray block;
            QString header;
            if (!reader.getBlock(end, type, address, block, empty, maxSize, nullptr, &header) || end)
                break;
            if (maxSize != 0 && unsigned(block.size()) > maxSize)
                std::abort(); // a block beyond the limit asked for
        }
        reader.resetFilePosAndLineNo();
    }
    return 0;
}
