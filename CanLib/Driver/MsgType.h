#pragma once

#include <QtGlobal>

namespace quorvel::Carnit {

// Kind of object frame, chosen from the object's definition.
enum MsgType : qint32 {
    // single record, value in one frame
    MsgSingle = 0,
    // single record, value above 5 bytes: written in 4-byte pieces
    MsgSinglePieces = 1,
    // several records, 8-bit record index, value in one frame
    MsgRecord = 2,
    // several records, 16-bit record index, value above 4 bytes: written in 2-byte pieces
    MsgRecordPieces = 3,
};

} // namespace quorvel::Carnit
