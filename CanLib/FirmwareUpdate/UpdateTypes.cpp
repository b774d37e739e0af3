// Names and texts of the update enumerations, one table each.
#include "UpdateTypes.h"

#include <QCoreApplication>

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

namespace {
template<typename E> struct NameRow
{
    E value;
    const char *name;
};

const NameRow<UpdateAction> kActions[] = {
    { NoAction, "NoAction" },
    { Loader, "Loader" },
    { HardwareType, "HardwareType" },
    { Loginlevel, "Loginlevel" },
    { MemoryWrite, "MemoryWrite" },
    { LoadBin, "LoadBin" },
    { CmdLoopmode, "CmdLoopmode" },
    { LoadS19Loader, "LoadS19Loader" },
    { CmdStartLoader, "CmdStartLoader" },
    { CmdEraseFlash, "CmdEraseFlash" },
    { LoadS19Firmware, "LoadS19Firmware" },
    { ChecksumS19, "ChecksumS19" },
    { CmdBootFirmware, "CmdBootFirmware" },
    { Wait, "Wait" },
    { Untag, "Untag" },
    { CmdEraseFlashBlock, "CmdEraseFlashBlock" },
    { Section, "Section" },
    { Message, "Message" },
    { UpdateBlock, "UpdateBlock" },
    { UpdateBlockEnd, "UpdateBlockEnd" },
    { Cancel, "Cancel" },
    { StreamIdents, "StreamIdents" },
    { Ignored, "Ignored" },
};

const NameRow<ProcessActionState> kStates[] = {
    { StateOk, "StateOk" },
    { StateEndOfScript, "StateEndOfScript" },
    { StateMissingLoader, "StateMissingLoader" },
    { StateMissingHardware, "StateMissingHardware" },
    { StateUnknownLine, "StateUnknownLine" },
    { StateWaitAcknowledge, "StateWaitAcknowledge" },
    { StateRequestStreamIdents, "StateRequestStreamIdents" },
    { StateInvalidParam, "StateInvalidParam" },
    { StateOutOfMemory, "StateOutOfMemory" },
    { StateInvalidFile, "StateInvalidFile" },
    { StateAbort, "StateAbort" },
    { StateVerifyFailed, "StateVerifyFailed" },
    { StateScriptError, "StateScriptError" },
    { StateSkipNext, "StateSkipNext" },
};

// Texts of the results; those with %1 take the argument.
const char *const kResultTexts[] = {
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "No error."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "No devices to process."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "No updatescript present."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Missing SRecordRead."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Script error in line %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Out of memory."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Internal error in line %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Invalid updatefile: %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Missing updatefile: %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Invalid device address. Line %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Streaming not active: %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Device not tagged: %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Driver not present: %1"),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Invalid param in line %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Unknown error in line %1."),
    QT_TRANSLATE_NOOP("CUpdateFirmwareCan", "Update is already running."),
};

template<typename E, size_t N> QString nameOf(const NameRow<E> (&rows)[N], E value)
{
    for (const NameRow<E> &row : rows) {
        if (row.value == value)
            return QString::fromLatin1(row.name);
    }
    return QString();
}
} // namespace

QString updateActionName(UpdateAction action)
{
    return nameOf(kActions, action);
}

QString processActionStateName(ProcessActionState state)
{
    return nameOf(kStates, state);
}

QString updateResultText(qint32 result, const QString &argument)
{
    if (result < 0 || result >= qint32(sizeof kResultTexts / sizeof kResultTexts[0]))
        return QCoreApplication::translate("CUpdateFirmwareCan", "Unknown result: %1").arg(result);
    const QString text = QCoreApplication::translate("CUpdateFirmwareCan", kResultTexts[result]);
    return text.contains(QLatin1String("%1")) ? text.arg(argument) : text;
}

UpdateResult writeStreamingResultToUpdateResult(int wsr)
{
    if (wsr <= 0)
        return ResultOk;
    if (wsr > 5)
        return ResultUnknownError;
    return UpdateResult(ResultInvalidDeviceAddress + wsr - 1);
}

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
