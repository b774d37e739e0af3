#pragma once

#include "penvik_global.h"

#include <QString>
#include <QVariant>

namespace quorvel::Gui {

// The record a remote control hands to the controller with tryAction and action; the
// receiver answers in it (result 0 accepted, 1 or 2 accepted with the value left here,
// 6 refused).
class PENVIK_EXPORT CRemoteActionData
{
public:
    CRemoteActionData() = default;
    CRemoteActionData(const CRemoteActionData &other) = default;
    CRemoteActionData &operator=(const CRemoteActionData &other) = default;

    // Ignores the sender's id and the index.
    bool operator==(const CRemoteActionData &other) const;
    bool operator!=(const CRemoteActionData &other) const { return !(*this == other); }

    // The answers in result that the items tell apart.
    static constexpr int ResultAccepted = 0;
    static constexpr int ResultRefused = 6;

    int result = 0;
    int actionType = 0;
    int flags = 0;
    QVariant previousValue;
    QVariant additionalValue;
    QVariant senderId;
    QString functionKey;
    int index = -1;
    QVariant value;
};

} // namespace quorvel::Gui
