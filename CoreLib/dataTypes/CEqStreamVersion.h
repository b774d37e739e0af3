#pragma once

#include "strund_global.h"

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

// Version field at the start of every EQ stream block.
class STRUND_EXPORT CEqStreamVersion
{
public:
    // The newest block version the readers understand.
    static const quint16 m_supported = 1;

    // Reads the version; false when the block is newer than the readers know,
    // in which case nothing more of the block may be read.
    static bool readAndAccept(QDataStream &stream);
};

} // namespace quorvel::CoreLib::DataTypes
