#pragma once

#include "kessen_global.h"

#include <QMetaType>
#include <QString>

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

// The step kind of an update script line.
enum UpdateAction : qint32 {
    NoAction = 0,
    Loader = 1,
    HardwareType = 2,
    Loginlevel = 3,
    MemoryWrite = 4,
    LoadBin = 5,
    CmdLoopmode = 6,
    LoadS19Loader = 7,
    CmdStartLoader = 8,
    CmdEraseFlash = 9,
    LoadS19Firmware = 10,
    ChecksumS19 = 11,
    CmdBootFirmware = 12,
    Wait = 13,
    Untag = 14,
    CmdEraseFlashBlock = 15,
    Section = 16,
    Message = 17,
    UpdateBlock = 18,
    UpdateBlockEnd = 19,
    Cancel = 20,
    StreamIdents = 21,
    Ignored = 100,
};

// What a line's step reports back to the script.
enum ProcessActionState : qint32 {
    StateOk = 0,
    StateEndOfScript = -1,
    StateMissingLoader = -2,
    StateMissingHardware = -3,
    StateUnknownLine = -4,
    StateWaitAcknowledge = -5,
    StateRequestStreamIdents = -6,
    StateInvalidParam = -7,
    StateOutOfMemory = -8,
    StateInvalidFile = -9,
    StateAbort = -10,
    StateVerifyFailed = -11,
    StateScriptError = -12,
    StateSkipNext = -13,
};

// Result of an update run.
enum UpdateResult : qint32 {
    ResultOk = 0,
    ResultNoDevices = 1,
    ResultNoScript = 2,
    ResultMissingSRecordRead = 3,
    ResultScriptError = 4,
    ResultOutOfMemory = 5,
    ResultInternalError = 6,
    ResultInvalidUpdateFile = 7,
    ResultMissingUpdateFile = 8,
    ResultInvalidDeviceAddress = 9,
    ResultStreamingNotActive = 10,
    ResultDeviceNotTagged = 11,
    ResultDriverNotPresent = 12,
    ResultInvalidParam = 13,
    ResultUnknownError = 14,
    ResultAlreadyRunning = 15,
};

// The name of an action ("LoadS19Firmware"); empty for an unknown value.
KESSEN_EXPORT QString updateActionName(UpdateAction action);
// The name of a state ("StateWaitAcknowledge"); empty for an unknown value.
KESSEN_EXPORT QString processActionStateName(ProcessActionState state);
// The user text of a result with its argument filled in ("Unknown result: %1" for others).
KESSEN_EXPORT QString updateResultText(qint32 result, const QString &argument);
// A streaming job's refusal as a result: 0 0, 1-5 9-13, above 5 14.
KESSEN_EXPORT UpdateResult writeStreamingResultToUpdateResult(int wsr);

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate

Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction)
Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::FirmwareUpdate::ProcessActionState)
