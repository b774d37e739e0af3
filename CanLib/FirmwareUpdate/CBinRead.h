#pragma once

#include "kessen_global.h"

#include <QByteArray>
#include <QFile>

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

// Block reader of binary firmware files.
class KESSEN_EXPORT CBinRead : public QFile
{
    Q_OBJECT
public:
    explicit CBinRead(const QString &fileName, QObject *parent = nullptr);

    // The next bytes of the file, at most maxSize (fewer at its end); eof once the position
    // reached the end. 0, or -2 maxSize 0, -3 cannot open, -4 cannot size, -5 read failed.
    int getBlock(bool &eof, QByteArray &block, unsigned int maxSize);
};

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
