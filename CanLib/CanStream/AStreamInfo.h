#pragma once

#include "kessen_global.h"

#include <QObject>

namespace quorvel::RemLib::CanLib::CanStream {

// Base of what a stream carries: data bytes or one stream option.
class KESSEN_EXPORT AStreamInfo : public QObject
{
    Q_OBJECT
public:
    enum StreamDataType : qint32 {
        MemoryData = 1,
        BinaryFile = 2,
        MessageOption = 3,
        SRecordFile = 4,
    };
    // 0 none, 1 read from the devices, 2 write to the devices.
    enum Direction : qint32 { DirectionNone = 0, DirectionRead = 1, DirectionWrite = 2 };

    explicit AStreamInfo(QObject *parent = nullptr);
    AStreamInfo(StreamDataType type, QObject *parent = nullptr);
    // No parent; copies data type and direction.
    AStreamInfo(const AStreamInfo &other);

    virtual AStreamInfo &operator=(const AStreamInfo &other);
    virtual void clear();
    // A new object of the same class, without parent, copied from other; null when other
    // is null or of another class. The caller owns it.
    virtual AStreamInfo *construct(const AStreamInfo *other) const = 0;

    StreamDataType m_dataType = MemoryData;
    qint32 m_direction = DirectionNone;
};

} // namespace quorvel::RemLib::CanLib::CanStream
