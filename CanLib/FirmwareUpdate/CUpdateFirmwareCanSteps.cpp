// Update runner: the steps, one per script action.
#include "CUpdateFirmwareCan.h"

#include "CCanLib.h"
#include "CUpdateScript.h"

#include "CanStream/CStreamMsgOptionCmdEraseFlash.h"
#include "Driver/CDriver.h"

#include "sRecord/CSRecordRead.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

using namespace CanStream;
using CanDevice::DeviceUniqueId;

namespace {
constexpr qint32 kChecksumIdentLine = 2093;

MemoryType memoryTypeOf(const QString &text)
{
    if (text.isEmpty() || text.at(0).unicode() > 255)
        return MemoryType(0);
    return MemoryType(text.at(0).unicode());
}

quint32 addressOf(const QString &text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 16);
    return ok ? quint32(value) & 0xFFFFFF : 0;
}

QStringList piecesOf(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

void CUpdateFirmwareCan::startStep(UpdateAction action, const QString *text)
{
    m_actionStopwatch.start();
    m_currentAction = action;
    if (!verifying())
        emit enterAction(action, const_cast<QString *>(text));
}

ProcessActionState CUpdateFirmwareCan::missingParameters()
{
    m_scriptErrorLine = m_script ? m_script->lineNumber() : -1;
    return StateScriptError;
}

bool CUpdateFirmwareCan::fileMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return false;
    m_result = ResultMissingUpdateFile;
    m_fileName = path;
    return true;
}

ProcessActionState CUpdateFirmwareCan::commandStep(UpdateAction action, const QString &fileName)
{
    const StepFigures *figures = stepFigures(action);
    std::unique_ptr<CStreamMsgOptionCommand> option;
    if (figures->command == EraseFlash)
        option = std::make_unique<CStreamMsgOptionCmdEraseFlash>(
            MemoryDefault, action == CmdEraseFlashBlock ? EraseSector : EraseAll, 0, 0);
    else
        option = std::make_unique<CStreamMsgOptionCommand>(StreamCommand(figures->command));
    option->m_verifyOnly = verifying();
    if (!verifying())
        option->m_sendDelay = figures->sendDelay;
    m_timeoutMax = figures->timeoutMax;
    const ProcessActionState result =
        writeStreaming(option.get(), figures->awaitAcknowledge, fileName);
    if (figures->waitMs)
        wait(figures->waitMs);
    return result != StateOk ? result : StateWaitAcknowledge;
}

ProcessActionState CUpdateFirmwareCan::streamDataStep(AStreamInfo::StreamDataType type,
                                                      const QString &memType,
                                                      const QString &address,
                                                      const QByteArray &bytes,
                                                      const QString &fileName)
{
    CStreamData data(type);
    data.m_checksumEnabled = true;
    data.m_memoryType = memoryTypeOf(memType);
    data.m_startAddress = addressOf(address);
    data.m_verifyOnly = verifying();
    if (type == AStreamInfo::MemoryData) {
        data.m_blockLength = quint32(bytes.size());
        data.setData(bytes);
    } else if (type == AStreamInfo::BinaryFile) {
        CCanLib::CLocker lock(m_lib);
        const QList<unsigned int> keys(m_sectionDevices.cbegin(), m_sectionDevices.cend());
        data.m_blockLength = m_lib->deviceList().determineStreamBufferSize(&keys, true, nullptr);
    }
    const ProcessActionState result = writeStreaming(&data, true, fileName);
    return result != StateOk ? result : StateWaitAcknowledge;
}

ProcessActionState CUpdateFirmwareCan::processLoader(UpdateAction action, int, const Params &)
{
    startStep(action);
    m_timeoutMax = stepFigures(action)->timeoutMax;
    onFinishedCurrentAction();
    return StateOk;
}

ProcessActionState CUpdateFirmwareCan::processSection(UpdateAction action, int line,
                                                      const Params &data)
{
    return processLoader(action, line, data);
}

ProcessActionState CUpdateFirmwareCan::processHardwareType(UpdateAction action, int,
                                                           const Params &data)
{
    m_actionStopwatch.start();
    m_currentAction = action;
    m_timeoutMax = stepFigures(action)->timeoutMax;
    if (data.isEmpty())
        return missingParameters();
    QList<uint> types;
    for (const QString &piece : piecesOf(data.at(0).toString()))
        types.append(piece.toUInt());
    QList<uint> matched;
    int tagged = 0;
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        for (const uint key : qAsConst(m_sectionDevices)) {
            const DeviceUniqueId id = list.deviceId(key);
            list.setUpdatingFirmware(id, false);
            list.stopStreaming(id);
        }
        m_sectionDevices.clear();
        for (const uint type : qAsConst(types)) {
            int count = 0;
            for (const uint key : qAsConst(m_devices)) {
                const DeviceUniqueId id = list.deviceId(key);
                const CCanStreamIdent *ident = nullptr;
                if (!id || !list.hasIdent(id, CanDevice::IdentStream) ||
                    !list.streamIdent(id, ident) || !ident || ident->m_hardwareType != quint8(type))
                    continue;
                if (!m_sectionDevices.contains(key))
                    m_sectionDevices.append(key);
                if (!list.isStreaming(id)) {
                    list.setUpdatingFirmware(id, false);
                    list.startStreaming(id, 0);
                }
                count += list.tag(id, true, quint8(type), CanDevice::TagAll, verifying());
            }
            if (count > 0)
                matched.append(type);
            tagged += count;
        }
        for (const uint key : qAsConst(m_sectionDevices))
            list.setUpdatingFirmware(list.deviceId(key), true);
    }
    if (tagged == 0) {
        onFinishedCurrentAction();
        return StateSkipNext;
    }
    if (!verifying()) {
        QString text;
        for (const uint type : qAsConst(matched)) {
            if (!text.isEmpty())
                text += QStringLiteral(", ");
            text += QString::number(type);
            emit enterAction(action, &text);
        }
        wait(stepFigures(action)->waitMs);
    }
    return StateWaitAcknowledge;
}

ProcessActionState CUpdateFirmwareCan::processUntag(UpdateAction action, int, const Params &)
{
    startStep(action);
    m_timeoutMax = stepFigures(action)->timeoutMax;
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        for (const uint key : qAsConst(m_sectionDevices)) {
            const DeviceUniqueId id = list.deviceId(key);
            list.setUpdatingFirmware(id, false);
            list.tag(id == 0 ? DeviceUniqueId(0xFFFF) : id, false, 0, CanDevice::TagAll,
                     verifying());
            list.stopStreaming(id);
        }
        m_sectionDevices.clear();
    }
    wait(stepFigures(action)->waitMs);
    return StateWaitAcknowledge;
}

ProcessActionState CUpdateFirmwareCan::processLoginlevel(UpdateAction action, int,
                                                         const Params &data)
{
    m_actionStopwatch.start();
    m_currentAction = action;
    m_timeoutMax = stepFigures(action)->timeoutMax;
    if (data.isEmpty())
        return missingParameters();
    if (verifying())
        return StateOk;
    const quint8 level = quint8(data.at(0).toString().toUInt() % 256);
    m_requiredLoginLevel = level;
    QString text = QString::number(level);
    emit enterAction(action, &text);
    int sends = 0;
    CCanLib::CLocker lock(m_lib);
    auto &list = m_lib->deviceList();
    QList<DeviceUniqueId> tagged;
    for (const uint key : qAsConst(m_sectionDevices)) {
        const DeviceUniqueId id = list.deviceId(key);
        if (id && list.tagState(id) == 1)
            tagged.append(id);
    }
    for (const DeviceUniqueId id : qAsConst(tagged))
        sends += list.setLoginlevel(id, level) ? 1 : 0;
    for (const DeviceUniqueId id : qAsConst(tagged))
        list.loginlevelRequest(id);
    return sends > 0 ? StateWaitAcknowledge : StateOk;
}

ProcessActionState CUpdateFirmwareCan::processMemoryWrite(UpdateAction action, int,
                                                          const Params &data)
{
    const QString address = data.value(1).toString();
    startStep(action, &address);
    m_timeoutMax = stepFigures(action)->timeoutMax;
    if (data.size() < 3)
        return missingParameters();
    QByteArray bytes;
    for (const QString &piece : piecesOf(data.at(2).toString()))
        bytes.append(char(piece.toUInt(nullptr, 16) % 256));
    return streamDataStep(AStreamInfo::MemoryData, data.at(0).toString(), address, bytes,
                          QString());
}

ProcessActionState CUpdateFirmwareCan::uploadStep(UpdateAction action, const Params &data,
                                                  const UploadLayout &layout)
{
    const QString path = data.value(layout.path).toString();
    startStep(action, &path);
    if (!verifying())
        emit stepProgress(0);
    m_timeoutMax = stepFigures(action)->timeoutMax;
    if (data.size() < layout.minimum)
        return missingParameters();
    if (fileMissing(path))
        return StateInvalidFile;
    return streamDataStep(layout.type, data.value(layout.memoryType).toString(),
                          layout.address < 0 ? QString() : data.value(layout.address).toString(),
                          QByteArray(), path);
}

ProcessActionState CUpdateFirmwareCan::processLoadBin(UpdateAction action, int, const Params &data)
{
    // path, MEMTYPE, ADR
    return uploadStep(action, data, { AStreamInfo::BinaryFile, 3, 0, 1, 2 });
}

ProcessActionState CUpdateFirmwareCan::processLoadS19(UpdateAction action, int, const Params &data)
{
    // MEMTYPE, path
    return uploadStep(action, data, { AStreamInfo::SRecordFile, 2, 1, 0, -1 });
}

ProcessActionState CUpdateFirmwareCan::processChecksumS19(UpdateAction action, int,
                                                          const Params &data)
{
    const QString path = data.value(0).toString();
    startStep(action, &path);
    m_timeoutMax = stepFigures(action)->timeoutMax;
    if (data.isEmpty())
        return missingParameters();
    if (fileMissing(path))
        return StateInvalidFile;
    if (m_sectionDevices.isEmpty()) {
        m_result = ResultNoDevices;
        return StateVerifyFailed;
    }
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        const DeviceUniqueId first = list.deviceId(m_sectionDevices.first());
        const CCanStreamIdent *ident = nullptr;
        if (!first || !list.hasIdent(first, CanDevice::IdentStream) ||
            !list.streamIdent(first, ident) || !ident) {
            m_result = ResultInternalError;
            m_errorLine = kChecksumIdentLine;
            return StateVerifyFailed;
        }
        CoreLib::SRecord::CSRecordRead reader(path);
        CoreLib::SRecord::ESRecType type = CoreLib::SRecord::SRecS1;
        unsigned int windowStart = 0;
        unsigned int windowEnd = 0;
        bool noFill = false;
        unsigned short checksum = 0;
        const quint32 regionSize = Driver::CDriver::sRecordRegionSize(
            ident->m_hardwareType, windowStart, windowEnd, noFill);
        if (!reader.sRecType(type) ||
            !reader.fileChecksum(type, checksum, windowStart, windowEnd, noFill, regionSize)) {
            m_result = ResultInvalidUpdateFile;
            m_fileName = path;
            return StateVerifyFailed;
        }
        for (const uint key : qAsConst(m_sectionDevices))
            list.setStreamingChecksum(list.deviceId(key), checksum);
    }
    return commandStep(action);
}

ProcessActionState CUpdateFirmwareCan::processCmdLoopmode(UpdateAction action, int, const Params &)
{
    startStep(action);
    return commandStep(action);
}

ProcessActionState CUpdateFirmwareCan::processCmdBootFirmware(UpdateAction action, int,
                                                              const Params &)
{
    startStep(action);
    return commandStep(action);
}

ProcessActionState CUpdateFirmwareCan::processCmdEraseFlash(UpdateAction action, int,
                                                            const Params &)
{
    startStep(action);
    if (!verifying())
        emit stepProgress(-1);
    return commandStep(action);
}

ProcessActionState CUpdateFirmwareCan::processCmdEraseFlashBlock(UpdateAction action, int,
                                                                 const Params &data)
{
    const QString path = data.value(0).toString();
    if (!QFileInfo::exists(path))
        return StateInvalidFile;
    startStep(action, &path);
    return commandStep(action, path);
}

ProcessActionState CUpdateFirmwareCan::processCmdStartLoader(UpdateAction action, int,
                                                             const Params &)
{
    startStep(action);
    if (!verifying()) {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        for (const uint key : qAsConst(m_sectionDevices)) {
            const DeviceUniqueId id = list.deviceId(key);
            if (id && list.tagState(id) == 1)
                list.clearIdent(id, CanDevice::IdentStream);
        }
    }
    commandStep(action);
    if (verifying())
        return StateOk;
    sleepMs(2000);
    m_identRequestPending = true;
    m_onlyTaggedIdents = true;
    onFinishedCurrentAction();
    return StateRequestStreamIdents;
}

ProcessActionState CUpdateFirmwareCan::processWait(UpdateAction action, int, const Params &data)
{
    const QString time = data.value(0).toString();
    startStep(action, &time);
    if (!verifying())
        emit stepProgress(-1);
    const quint32 ms = time.toUInt();
    const qint64 limit = qint64(ms) + 5000;
    m_timeoutMax =
        limit > 9999 ? qint32(qMin<qint64>(limit, INT_MAX)) : stepFigures(action)->timeoutMax;
    wait(int(qMin<quint32>(ms, INT_MAX)));
    return StateWaitAcknowledge;
}

ProcessActionState CUpdateFirmwareCan::processMessage(UpdateAction action, int, const Params &data)
{
    m_actionStopwatch.start();
    m_currentAction = action;
    if (data.isEmpty())
        return missingParameters();
    if (!verifying())
        emit stateMessageChanged(data.at(0).toString());
    onFinishedCurrentAction();
    return StateOk;
}

ProcessActionState CUpdateFirmwareCan::processUpdateBlock(UpdateAction action, int line,
                                                          const Params &)
{
    m_currentAction = action;
    m_updateBlockLine = line;
    return StateOk;
}

ProcessActionState CUpdateFirmwareCan::processUpdateBlockEnd(UpdateAction action, int,
                                                             const Params &)
{
    m_currentAction = action;
    return StateOk;
}

ProcessActionState CUpdateFirmwareCan::processCancel(UpdateAction action, int, const Params &data)
{
    m_currentAction = action;
    if (data.isEmpty())
        return missingParameters();
    m_actionStopwatch.start();
    const QString enabled = data.at(0).toString();
    m_cancelEnabled =
        !(enabled == QLatin1String("0") ||
          enabled.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || enabled.isEmpty());
    if (!verifying())
        emit cancelStateChanged(m_cancelEnabled);
    onFinishedCurrentAction();
    return StateOk;
}

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
