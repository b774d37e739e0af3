#pragma once

// ASnapshotRecall: what the remote manager needs of the snapshot manager: recalling a
// snapshot that a snapshot item's switch names. The object in the snapshot slot that
// implements it hears the recalls.

#include <QtGlobal>

namespace P7742::Controller {

class ASnapshotRecall
{
public:
    virtual ~ASnapshotRecall() = default;

    // Sends the stored values of the snapshot to the devices; false when it could not be
    // recalled (whole or in part).
    virtual bool sendSnapshot(quint64 snapshotId) = 0;
};

} // namespace P7742::Controller
