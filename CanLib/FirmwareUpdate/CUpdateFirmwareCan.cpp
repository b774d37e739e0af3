// Update runner: verification pass, real run on its timer, stream idents, retries, jobs.
#include "CUpdateFirmwareCan.h"

#include "CCanLib.h"
#include "CUpdateScript.h"

#include "CanStream/CStreamMsgOptionCmdEraseFlash.h"
#include "CanStream/CWriteStreamingBinary.h"
#include "CanStream/CWriteStreamingMsgOption.h"
#include "CanStream/CWriteStreamingMsgOptionEraseFlashSector.h"
#include "CanStream/CWriteStreamingSRecord.h"

#include "ATimer.h"
#include "CClock.h"
#include "dataTypes/CInvalidArgException.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QThread>

#include <climits>

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

using namespace CanStream;
using CanDevice::CCanDeviceAddress;
using CanDevice::DeviceUniqueId;

namespace {

CUpdateFirmwareCan::SleepFunction &sleepFunction()
{
    static CUpdateFirmwareCan::SleepFunction sleep;
    return sleep;
}

// Where codes 6 and 9-14 point and what their texts show.
constexpr qint32 kJobRefusedLine = 1308;
} // namespace

const CUpdateFirmwareCan::StepFigures *CUpdateFirmwareCan::stepFigures(UpdateAction action)
{
    static const StepFigures figures[] = {
        { Loader, 10000, 0, -1, 0, false },
        { Section, 10000, 0, -1, 0, false },
        { Message, -1, 0, -1, 0, false },
        { Cancel, -1, 0, -1, 0, false },
        { UpdateBlock, -1, 0, -1, 0, false },
        { UpdateBlockEnd, -1, 0, -1, 0, false },
        { HardwareType, 10000, 2000, -1, 0, false },
        { Untag, 10000, 1000, -1, 0, false },
        { Loginlevel, 10000, 0, -1, 0, false },
        { MemoryWrite, 10000, 0, -1, 0, true },
        { LoadBin, 10000, 0, -1, 0, true },
        { LoadS19Loader, 10000, 0, -1, 0, true },
        { LoadS19Firmware, 10000, 0, -1, 0, true },
        { ChecksumS19, 10000, 0, CheckChecksum, 0, true },
        { CmdLoopmode, 15000, 2000, LoopMode, 1000, false },
        { CmdBootFirmware, 15000, 4000, BootFirmware, 1000, false },
        { CmdEraseFlash, 30000, 0, EraseFlash, 100, true },
        { CmdEraseFlashBlock, 30000, 0, EraseFlash, 3000, true },
        { CmdStartLoader, 10000, 0, StartLoader, 0, false },
        // The time limit of a wait is its time plus 5000 ms, at least this.
        { Wait, 10000, 0, -1, 0, false },
    };
    for (const StepFigures &row : figures) {
        if (row.action == action)
            return &row;
    }
    return nullptr;
}

void CUpdateFirmwareCan::setSleepFunction(SleepFunction sleep)
{
    sleepFunction() = std::move(sleep);
}

void CUpdateFirmwareCan::sleepMs(int ms)
{
    if (sleepFunction())
        sleepFunction()(ms);
    else
        QThread::msleep(unsigned(ms));
}

CUpdateFirmwareCan::CUpdateFirmwareCan(const QList<uint> &devices, CUpdateScript *script,
                                       CCanLib *lib, QObject *parent)
    : QObject(parent)
    , m_lib(lib)
    , m_script(script)
    , m_devices(devices)
{
    qRegisterMetaType<UpdateAction>("quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction");
    qRegisterMetaType<UpdateAction>("UpdateAction");
    registerStreamingMetaTypes();
    if (!m_lib)
        return;
    CCanLib::CLocker lock(m_lib);
    if (m_script)
        m_scriptConnection = connect(m_script, &CUpdateScript::processAction, this,
                                     &CUpdateFirmwareCan::processAction, Qt::DirectConnection);
    m_loginConnection =
        connect(&m_lib->deviceList(), &CanDevice::CCanDeviceList::loginlevelAcknowledged, this,
                &CUpdateFirmwareCan::onLoginlevelAcknowledged, Qt::DirectConnection);
}

CUpdateFirmwareCan::~CUpdateFirmwareCan()
{
    delete m_updateTimer;
    m_updateTimer = nullptr;
    if (m_lib) {
        CCanLib::CLocker lock(m_lib);
        disconnect(m_loginConnection);
    }
    disconnect(m_scriptConnection);
    clearReadFiles();
}

// --- passes ---

bool CUpdateFirmwareCan::simulateUpdate()
{
    if (m_runState != 0) {
        m_result = ResultInvalidParam;
        return false;
    }
    m_runState = 2;
    m_result = ResultOk;
    emit stepProgress(0);
    if (m_devices.isEmpty()) {
        m_result = ResultNoDevices;
        return false;
    }
    if (!m_script) {
        m_result = ResultNoScript;
        return false;
    }
    emit stateMessageChanged(tr("Verifying update data."));
    m_script->restart();
    ProcessActionState state = m_script->parseNext();
    while (state == StateWaitAcknowledge) {
        m_ackPending = false;
        m_acknowledgedDevices.clear();
        onFinishedCurrentAction();
        state = m_script->parseNext();
    }
    if (state == StateEndOfScript) {
        m_runState = 0;
        m_script->restart();
        m_currentAction = NoAction;
        m_ackPending = false;
        m_identRequestPending = false;
        clearReadFiles();
        emit stateMessageChanged(tr("Verifying update data ") + tr("successfully completed."));
        return true;
    }
    m_runState = 0;
    clearReadFiles();
    // A failed verification is never success: a line without a code of its own (an
    // unknown tag, a missing attribute) is a script error at that line.
    if (m_result == ResultOk) {
        m_result = ResultScriptError;
        m_scriptErrorLine = m_script->lineNumber();
    }
    emit stateMessageChanged(tr("Verifying update data ") + tr("failed."));
    return false;
}

bool CUpdateFirmwareCan::update()
{
    if (m_runState == 1)
        return false;
    m_totalStopwatch.start();
    m_runState = 1;
    m_retryBlockPending = false;
    m_retryLinePending = false;
    m_updateBlockLine = -1;
    emit stepProgress(0);
    m_updateTimer = Carnit::CClock::newTimer(this);
    connect(m_updateTimer, &Carnit::ATimer::timeout, this, &CUpdateFirmwareCan::onUpdateTimer);
    {
        CCanLib::CLocker lock(m_lib);
        auto &list = m_lib->deviceList();
        list.tag(0, false, 0, CanDevice::TagAll, false);
        for (const uint key : qAsConst(m_devices)) {
            if (const DeviceUniqueId id = list.deviceId(key)) {
                list.clearIdent(id, CanDevice::IdentStream);
                list.clearStreamingData(id);
            }
        }
    }
    m_onlyTaggedIdents = false;
    m_ackPending = true;
    m_identRequestPending = true;
    m_updateTimer->start(100);
    raiseTimoutTimer();
    m_retryCount = 0;
    return true;
}

void CUpdateFirmwareCan::abort()
{
    abort(false);
}

void CUpdateFirmwareCan::abort(bool reboot)
{
    if (m_lib) {
        CCanLib::CLocker lock(m_lib);
        m_lib->deviceList().tag(0, false, 0, CanDevice::TagAll, false);
    }
    if (reboot && m_lib) {
        CStreamMsgOptionCommand boot(BootFirmware);
        boot.m_verifyOnly = false;
        boot.m_sendDelay = 1000;
        writeStreaming(&boot, false, QString());
    }
    if (m_updateTimer) {
        m_updateTimer->stop();
        m_updateTimer->deleteLater();
        m_updateTimer = nullptr;
    }
}

QString CUpdateFirmwareCan::createErrorMessage() const
{
    QString argument;
    switch (m_result) {
    case ResultScriptError:
        argument = QString::number(m_scriptErrorLine);
        break;
    case ResultInvalidUpdateFile:
    case ResultMissingUpdateFile:
        argument = m_fileName;
        break;
    default:
        argument = QString::number(m_errorLine);
        break;
    }
    return updateResultText(m_result, argument);
}

// --- the timer ---

qint64 CUpdateFirmwareCan::sinceTimeoutMark() const
{
    return Carnit::CClock::now() - m_timeoutTimerMs;
}

void CUpdateFirmwareCan::raiseTimoutTimer(bool resetRetries)
{
    m_timeoutTimerMs = Carnit::CClock::now();
    if (resetRetries)
        m_retryCount = 0;
}

void CUpdateFirmwareCan::onUpdateTimer()
{
    if (!m_script || m_script->currentIndex() >= m_script->count() - 1) {
        emit stepProgress(0);
        if (!m_finishedEmitted) {
            m_totalStopwatch.stop();
            m_finishedEmitted = true;
            emit finished(true);
        }
        return;
    }
    ProcessActionState state = StateOk;
    bool timeoutCheck = false;
    if (m_retryBlockPending) {
        m_retryBlockPending = false;
        if (m_updateBlockLine >= 0) {
            clearReadFiles();
            state = m_script->jumpTo(m_updateBlockLine);
        }
    } else if (m_retryLinePending) {
        m_retryLinePending = false;
        clearReadFiles();
        state = m_script->jumpTo(m_script->currentIndex());
    } else if (m_identRequestPending) {
        {
            CCanLib::CLocker lock(m_lib);
            m_lib->deviceList().requestIdentsHelper(CanDevice::IdentStream, Carnit::MsgPriority(0),
                                                    true);
        }
        m_currentAction = StreamIdents;
        m_identRequestPending = false;
        raiseTimoutTimer();
        m_timeoutMax = 5000;
        emit stateMessageChanged(tr("Request stream idents"));
        return;
    } else {
        if (m_waitTime != 0 && m_waitTimerMs >= 0) {
            if (Carnit::CClock::now() - m_waitTimerMs < m_waitTime) {
                raiseTimoutTimer();
                return;
            }
            m_waitTime = 0;
            acknowledged();
        }
        if (m_currentAction == StreamIdents) {
            switch (collectStreamIdents()) {
            case 3:
                m_timeoutMax = 0;
                timeoutCheck = true;
                break;
            case 1: {
                const QString text = tr("Have loader running -> skip loader upload");
                qWarning("%s", qPrintable(text));
                emit stateMessageChanged(text);
                const int line = m_script->findAction(HardwareType, -1);
                if (line < 0) {
                    timeoutCheck = true;
                    break;
                }
                checkProcessActionState(m_script->jumpTo(line));
                raiseTimoutTimer();
                m_skipLoader = true;
                return;
            }
            case 0:
                state = nextStep();
                break;
            default:
                timeoutCheck = true;
                break;
            }
        } else if (!m_ackPending) {
            if (m_skipLoader) {
                emit stateMessageChanged(tr("Skipping Loader"));
                const int line = m_script->findAction(CmdStartLoader, -1);
                if (line >= 0) {
                    m_cancelEnabled = false;
                    emit cancelStateChanged(false);
                    state = m_script->jumpTo(line + 1);
                }
                m_skipLoader = false;
            } else {
                state = nextStep();
            }
        } else {
            timeoutCheck = true;
        }
    }
    if (timeoutCheck) {
        if (sinceTimeoutMark() <= m_timeoutMax)
            return;
        emit stateMessageChanged(tr("Timeout: timeoutMax = %1, Current action = %2.")
                                     .arg(m_timeoutMax)
                                     .arg(int(m_currentAction)));
        if (m_retryCount > 3)
            failRun(QString());
        else
            markRetry();
        return;
    }
    checkProcessActionState(state);
    raiseTimoutTimer();
}

void CUpdateFirmwareCan::markRetry()
{
    if (m_currentAction == StreamIdents)
        m_identRequestPending = true;
    else if (m_updateBlockLine == -1)
        m_retryLinePending = true;
    else
        m_retryBlockPending = true;
    ++m_retryCount;
    raiseTimoutTimer();
}

bool CUpdateFirmwareCan::retryAction()
{
    if (m_retryCount > 3)
        return false;
    markRetry();
    return true;
}

void CUpdateFirmwareCan::failRun(const QString &errorText)
{
    if (errorText.isEmpty())
        emit timeout();
    else
        emit error(errorText);
    abort(false);
    m_finishedEmitted = true;
    emit finished(false);
}

int CUpdateFirmwareCan::collectStreamIdents()
{
    bool incomplete = false;
    bool timedOut = false;
    bool loaderRunning = false;
    QMap<uint, CCanStreamIdent> loaders;
    {
        CCanLib::CLocker lock(m_lib);
        const auto &list = m_lib->deviceList();
        for (const uint key : qAsConst(m_devices)) {
            const DeviceUniqueId id = list.deviceId(key);
            if (id == 0 || (m_onlyTaggedIdents && list.tagState(id) == 0))
                continue;
            if (list.timeout(id))
                timedOut = true;
            const CCanStreamIdent *ident = nullptr;
            if (list.hasIdent(id, CanDevice::IdentStream) && list.streamIdent(id, ident) && ident) {
                m_acknowledgedDevices.insert(key);
                if (ident->m_loaderType == CCanStreamIdent::LoaderB) {
                    loaders.insert(key, *ident);
                    if (!m_script || m_script->currentAction() < 4)
                        loaderRunning = true;
                }
            } else {
                incomplete = true;
            }
        }
    }
    if (incomplete)
        return 2;
    for (auto it = loaders.cbegin(); it != loaders.cend(); ++it) {
        emit stateMessageChanged(tr("Device %1: Loader version: %2.%3")
                                     .arg(CCanDeviceAddress(it.key()).toString())
                                     .arg(it->m_loaderVersion / 10)
                                     .arg(it->m_loaderVersion % 10));
    }
    if (timedOut)
        return 3;
    return loaderRunning ? 1 : 0;
}

void CUpdateFirmwareCan::checkProcessActionState(ProcessActionState state)
{
    switch (state) {
    case StateScriptError:
        emit error(tr("Script error in line %1").arg(m_script ? m_script->lineNumber() : -1));
        m_result = ResultScriptError;
        abort(false);
        break;
    case StateAbort:
        abort(false);
        break;
    case StateInvalidFile:
        emit error(tr("Invalid file"));
        abort(false);
        break;
    case StateOutOfMemory:
        m_result = ResultOutOfMemory;
        emit error(tr("Out of memory."));
        abort(false);
        break;
    case StateRequestStreamIdents:
        m_identRequestPending = true;
        break;
    case StateWaitAcknowledge:
        m_ackPending = true;
        clearAcknowledges();
        break;
    case StateMissingHardware:
        emit error(tr("Invalid script file: Missing <HARDWARE> section."));
        m_result = ResultScriptError;
        abort(false);
        break;
    case StateMissingLoader:
        emit error(tr("Invalid script file: Missing <LOADER> section."));
        m_result = ResultScriptError;
        abort(false);
        break;
    default:
        break;
    }
}

// --- small helpers ---

ProcessActionState CUpdateFirmwareCan::nextStep()
{
    if (waiting())
        return StateOk;
    return m_script ? m_script->parseNext() : StateInvalidParam;
}

void CUpdateFirmwareCan::acknowledged()
{
    m_ackPending = false;
    m_acknowledgedDevices.clear();
    onFinishedCurrentAction();
}

bool CUpdateFirmwareCan::waitingForAcknowledge() const
{
    return m_currentAction == StreamIdents || m_ackPending;
}

bool CUpdateFirmwareCan::waiting()
{
    if (m_waitTime == 0 || m_waitTimerMs < 0)
        return false;
    if (Carnit::CClock::now() - m_waitTimerMs < m_waitTime)
        return true;
    m_waitTime = 0;
    acknowledged();
    return false;
}

void CUpdateFirmwareCan::wait(int ms)
{
    if (verifying())
        return;
    m_waitTime = ms;
    m_waitTimerMs = Carnit::CClock::now();
}

void CUpdateFirmwareCan::reset()
{
    m_runState = 0;
    if (m_script)
        m_script->restart();
    m_currentAction = NoAction;
    m_retryBlockPending = false;
    m_retryLinePending = false;
    clearReadFiles();
}

ProcessActionState CUpdateFirmwareCan::repeatLastAction()
{
    clearReadFiles();
    return m_script ? m_script->jumpTo(m_script->currentIndex()) : StateInvalidParam;
}

ProcessActionState CUpdateFirmwareCan::repeatLastWriteAction()
{
    if (m_updateBlockLine < 0 || !m_script)
        return StateOk;
    clearReadFiles();
    return m_script->jumpTo(m_updateBlockLine);
}

void CUpdateFirmwareCan::devicesNotResponding(QList<uint> &out) const
{
    out.clear();
    for (const uint key : m_devices) {
        if (!m_acknowledgedDevices.contains(key))
            out.append(key);
    }
}

void CUpdateFirmwareCan::onFinishedCurrentAction()
{
    m_actionStopwatch.stop();
    const quint64 elapsed = m_actionStopwatch.elapsed();
    if (m_script) {
        if (CUpdateScriptItem *line = m_script->item(m_script->currentIndex()))
            line->duration = elapsed;
    }
    emit finishedAction(m_currentAction, elapsed, nullptr);
}

void CUpdateFirmwareCan::clearReadFiles()
{
    if (!m_streamJob)
        return;
    m_streamJob->disconnect(this);
    disconnect(m_streamJob, nullptr, this, nullptr);
    m_streamJob->abort();
    delete m_streamJob;
    m_streamJob = nullptr;
}

void CUpdateFirmwareCan::clearAcknowledges()
{
    m_acknowledgedDevices.clear();
    if (!m_lib)
        return;
    CCanLib::CLocker lock(m_lib);
    auto &list = m_lib->deviceList();
    for (const uint key : qAsConst(m_sectionDevices)) {
        const DeviceUniqueId id = list.deviceId(key);
        if (id && list.tagState(id) == 1)
            list.clearAcknowledge(id);
    }
}

// --- streaming jobs ---

ProcessActionState CUpdateFirmwareCan::writeStreaming(AStreamInfo *info, bool flag,
                                                      const QString &fileName)
{
    if (!info)
        return StateInvalidParam;
    const qint32 jobTimeout = qMin(m_timeoutMax, 60000);
    clearReadFiles();
    const CDeviceKeyList keys(m_sectionDevices.cbegin(), m_sectionDevices.cend());
    unsigned int refused = 0;
    {
        CCanLib::CLocker lock(m_lib);
        AStreaming *job = nullptr;
        try {
            switch (info->m_dataType) {
            case AStreamInfo::MemoryData:
                if (auto *data = qobject_cast<CStreamData *>(info))
                    job = new CWriteStreamingBinary(data, m_lib, keys, this);
                break;
            case AStreamInfo::BinaryFile:
                if (auto *data = qobject_cast<CStreamData *>(info)) {
                    QFile file(fileName);
                    if (!file.open(QIODevice::ReadOnly))
                        return StateInvalidFile;
                    data->setData(file.readAll());
                    m_timeoutMax = INT_MAX;
                    job = new CWriteStreamingBinary(data, m_lib, keys, this);
                }
                break;
            case AStreamInfo::MessageOption:
                if (auto *option = qobject_cast<CStreamMsgOptionCommand *>(info)) {
                    auto *erase = qobject_cast<CStreamMsgOptionCmdEraseFlash *>(info);
                    if (erase && erase->m_eraseFlag == EraseSector)
                        job = new CWriteStreamingMsgOptionEraseFlashSector(option, m_lib, keys,
                                                                           !flag, fileName, this);
                    else
                        job = new CWriteStreamingMsgOption(option, m_lib, keys, !flag, this);
                }
                break;
            case AStreamInfo::SRecordFile:
                if (auto *data = qobject_cast<CStreamData *>(info)) {
                    m_timeoutMax = INT_MAX;
                    job = new CWriteStreamingSRecord(data, m_lib, keys, fileName, this);
                }
                break;
            }
        } catch (CoreLib::CInvalidArgException *missing) {
            delete missing;
            return StateInvalidFile;
        }
        if (!job) {
            m_timeoutMax = 10000;
            return StateOutOfMemory;
        }
        m_streamJob = job;
        connect(job, &AStreaming::finished, this, &CUpdateFirmwareCan::onWriteStreamFinished);
        connect(job, &AStreaming::deviceError, this, &CUpdateFirmwareCan::onStreamingDeviceError);
        connect(job, &AStreaming::error, this, &CUpdateFirmwareCan::onWriteStreamingError);
        connect(job, &AStreaming::timeout, this, &CUpdateFirmwareCan::onWriteStreamingTimeout);
        connect(job, &AStreaming::stepProgress, this, &CUpdateFirmwareCan::stepProgress);
        job->m_timeout = jobTimeout;
        refused = job->write();
    }
    if (refused != 0 && verifying()) {
        m_errorLine = kJobRefusedLine;
        m_result = writeStreamingResultToUpdateResult(int(refused));
        m_timeoutMax = 10000;
        return StateVerifyFailed;
    }
    return StateOk;
}

void CUpdateFirmwareCan::onWriteStreamFinished()
{
    m_ackPending = false;
    m_acknowledgedDevices.clear();
    onFinishedCurrentAction();
    if (m_streamJob) {
        m_streamJob->disconnect(this);
        m_streamJob->abort();
        m_streamJob->deleteLater();
        m_streamJob = nullptr;
    }
}

void CUpdateFirmwareCan::onLoginlevelAcknowledged(quint16 deviceId, uchar loginlevel)
{
    CCanLib::CLocker lock(m_lib);
    auto &list = m_lib->deviceList();
    if (deviceId == 0 || list.tagState(deviceId) == 0 || m_currentAction != Loginlevel)
        return;
    if (loginlevel < m_requiredLoginLevel) {
        list.setLoginlevel(deviceId, m_requiredLoginLevel);
        return;
    }
    // Later answers (every device answers the level and the request) finish nothing more.
    if (!m_ackPending)
        return;
    m_acknowledgedDevices.insert(list.addressKey(deviceId));
    for (const uint key : qAsConst(m_sectionDevices)) {
        const DeviceUniqueId id = list.deviceId(key);
        if (id && list.tagState(id) != 0 && list.loginLevel(id) < loginlevel)
            return;
    }
    m_ackPending = false;
    m_acknowledgedDevices.clear();
    onFinishedCurrentAction();
}

void CUpdateFirmwareCan::onJobFailure(const QString &errorText)
{
    if (m_retryBlockPending || m_retryLinePending || m_identRequestPending)
        return;
    if (m_retryCount <= 3)
        markRetry();
    else
        failRun(errorText);
}

void CUpdateFirmwareCan::onStreamingDeviceError(uint deviceKey, StreamingError err)
{
    emit deviceError(deviceKey, err);
    // At least two hex digits, a negative code with its sign (-104 gives "-68").
    QString code = QString::number(qAbs(qint64(err)), 16);
    if (err < 0)
        code.prepend(QLatin1Char('-'));
    onJobFailure(tr("Error on device %1. Code: %2")
                     .arg(CCanDeviceAddress::deviceKeyToString(deviceKey))
                     .arg(code.rightJustified(2, QLatin1Char('0'))));
}

void CUpdateFirmwareCan::onWriteStreamingError(CanDevice::WriteStreamingResult wsr)
{
    onJobFailure(tr("Error on write streaming wsr=%1.").arg(int(wsr)));
}

void CUpdateFirmwareCan::onWriteStreamingTimeout(CDeviceKeyList devices)
{
    Q_UNUSED(devices)
    m_timeoutMax = 1;
}

// --- dispatch to the steps ---

void CUpdateFirmwareCan::processAction(int commandIndex, UpdateAction action,
                                       const QVector<QVariant> &data, ProcessActionState &state)
{
    using Step = ProcessActionState (CUpdateFirmwareCan::*)(UpdateAction, int, const Params &);
    static const QMap<int, Step> steps = {
        { Loader, &CUpdateFirmwareCan::processLoader },
        { HardwareType, &CUpdateFirmwareCan::processHardwareType },
        { Untag, &CUpdateFirmwareCan::processUntag },
        { Loginlevel, &CUpdateFirmwareCan::processLoginlevel },
        { MemoryWrite, &CUpdateFirmwareCan::processMemoryWrite },
        { CmdLoopmode, &CUpdateFirmwareCan::processCmdLoopmode },
        { CmdBootFirmware, &CUpdateFirmwareCan::processCmdBootFirmware },
        { CmdEraseFlash, &CUpdateFirmwareCan::processCmdEraseFlash },
        { CmdEraseFlashBlock, &CUpdateFirmwareCan::processCmdEraseFlashBlock },
        { CmdStartLoader, &CUpdateFirmwareCan::processCmdStartLoader },
        { ChecksumS19, &CUpdateFirmwareCan::processChecksumS19 },
        { LoadS19Loader, &CUpdateFirmwareCan::processLoadS19 },
        { LoadS19Firmware, &CUpdateFirmwareCan::processLoadS19 },
        { Wait, &CUpdateFirmwareCan::processWait },
        { Message, &CUpdateFirmwareCan::processMessage },
        { LoadBin, &CUpdateFirmwareCan::processLoadBin },
        { Section, &CUpdateFirmwareCan::processSection },
        { UpdateBlock, &CUpdateFirmwareCan::processUpdateBlock },
        { UpdateBlockEnd, &CUpdateFirmwareCan::processUpdateBlockEnd },
        { Cancel, &CUpdateFirmwareCan::processCancel },
    };
    state = StateOk;
    const Step step = steps.value(int(action), nullptr);
    if (step)
        state = (this->*step)(action, commandIndex, data);
}

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
