// Binary firmware files read block by block.
#include "CBinRead.h"

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

CBinRead::CBinRead(const QString &fileName, QObject *parent)
    : QFile(fileName, parent)
{ }

int CBinRead::getBlock(bool &eof, QByteArray &block, unsigned int maxSize)
{
    if (maxSize == 0)
        return -2;
    if (!isOpen() && !open(QIODevice::ReadOnly))
        return -3;
    const qint64 remaining = size() - pos();
    if (remaining < 0)
        return -4;
    const qint64 count = qMin<qint64>(remaining, maxSize);
    block.resize(int(count));
    if (count > 0 && read(block.data(), count) != count) {
        block.clear();
        return -5;
    }
    eof = atEnd();
    return 0;
}

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
