#pragma once

// Scripted firmware roads for the firmware update control's tests: the OCA module's road, the
// CAN library's road on virtual time and the serial service thread, each noting its calls.

#include "Controller/AFirmwareCanRoad.h"
#include "Controller/AFirmwareOcaRoad.h"
#include "Controller/AServicePortFirmwareThread.h"
#include "VirtualClock.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace FirmwareRoadScripts {

using P7742::Controller::AFirmwareCanRoad;
using P7742::Controller::AFirmwareOcaRoad;
using quorvel::CoreLib::DataTypes::CRemId;

// The virtual clock's start; calls are noted in ms after it.
constexpr qint64 kClockStart = 1000000;

// The OCA module's road as a script: each call noted, the start answered as told, optionally
// after reporting a failed end inside the start (as the module does when no request goes out).
class ScriptedOcaRoad : public AFirmwareOcaRoad
{
public:
    ScriptedOcaRoad(QStringList *calls, const bool *startAnswer, const bool *finishInStart = nullptr)
        : m_calls(calls), m_startAnswer(startAnswer), m_finishInStart(finishInStart)
    {
    }

    bool firmwareUpdateStart(const QList<CRemId> &remIds, const QString &updateFile) override
    {
        QStringList ids;
        for (const CRemId &id : remIds)
            ids << id.toString();
        *m_calls << QStringLiteral("start %1 %2").arg(ids.join(','), QFileInfo(updateFile).fileName());
        if (m_finishInStart && *m_finishInStart)
            emit firmwareUpdateFinished({}, remIds);
        return *m_startAnswer;
    }
    void firmwareUpdateAbort() override { *m_calls << QStringLiteral("abort"); }
    void firmwareUpdateTerminate(bool deleteLater) override
    {
        *m_calls << QStringLiteral("terminate %1").arg(deleteLater);
    }

private:
    QStringList *m_calls;
    const bool *m_startAnswer;
    const bool *m_finishInStart;
};

// What the scripted CAN road answers, and its calls with the virtual time.
struct CanScript
{
    QMap<QString, quint32> keys; // by remote id text; missing: no address
    int pending = 0;             // packages; each look takes one away, -1 never drains
    int identsAtLook = -1;       // the look at which every ident has arrived (-1 never)
    int startResult = 0;
    QString startError;
    bool finishInStart = false; // a failed end reported inside the start (a script refused by its dry run)
    bool updating = false;
    int looks = 0;
    QStringList calls;
};

class ScriptedCanRoad : public AFirmwareCanRoad
{
public:
    ScriptedCanRoad(CanScript *script, const quorvel::Testing::VirtualClock *clock) : m_s(script), m_clock(clock) {}

    quint32 deviceKey(const CRemId &remId) const override { return m_s->keys.value(remId.toString(), 0); }
    int pendingDataPackages() override
    {
        note("pending");
        return m_s->pending < 0 ? 1 : (m_s->pending > 0 ? m_s->pending-- : 0);
    }
    void requestStreamIdents(const QList<uint> &keys, bool clearFirst) override
    {
        note(QStringLiteral("idents %1%2").arg(keys.size()).arg(clearFirst ? " clear" : ""));
    }
    bool streamIdentsArrived(const QList<uint> &) override { return ++m_s->looks == m_s->identsAtLook; }
    int updateFirmware(const QList<uint> &keys, const QString &scriptPath, QString &errorText) override
    {
        note(QStringLiteral("update %1 %2").arg(keys.size()).arg(QFileInfo(scriptPath).fileName()));
        errorText = m_s->startError;
        if (m_s->finishInStart)
            emit deviceFirmwareUpdateFinished(false);
        m_s->updating = m_s->startResult == 0 && !m_s->finishInStart;
        return m_s->startResult;
    }
    bool isFirmwareUpdating() const override { return m_s->updating; }
    void abortFirmwareUpdate(bool reboot) override { note(QStringLiteral("abort %1").arg(reboot)); }

private:
    void note(const QString &call)
    {
        m_s->calls << QStringLiteral("%1 @%2").arg(call).arg(m_clock->nowMs() - kClockStart);
    }

    CanScript *m_s;
    const quorvel::Testing::VirtualClock *m_clock;
};

// A serial thread whose run lasts a given time, ending early on a cancel unless told to ignore it.
class ScriptedServiceThread : public P7742::Controller::AServicePortFirmwareThread
{
public:
    struct Script
    {
        QStringList *calls;
        const int *runMs;
        const bool *ignoresCancel;
        const bool *success;
    };
    explicit ScriptedServiceThread(Script script) : m_script(script)
    {
        connect(&m_thread, &QThread::finished, this, &AServicePortFirmwareThread::finished, Qt::QueuedConnection);
    }
    ~ScriptedServiceThread() override { m_thread.wait(); }

    void start() override
    {
        *m_script.calls << "start";
        m_thread.cancelled = false;
        m_thread.runMs = *m_script.runMs;
        m_thread.ignoresCancel = *m_script.ignoresCancel;
        m_thread.start();
    }
    void cancelAction() override
    {
        *m_script.calls << "cancel";
        m_thread.cancelled = true;
    }
    void sendReplyRetry(int retry) override { *m_script.calls << QString("reply %1").arg(retry); }
    // A thread that ignores cancels heeds them from now on.
    void release() { m_thread.ignoresCancel = false; }
    bool isRunning() const override { return m_thread.isRunning(); }
    bool fwUpdateSuccess() const override { return *m_script.success; }

private:
    struct Worker : QThread
    {
        std::atomic<bool> cancelled { false };
        int runMs = 0;
        std::atomic<bool> ignoresCancel { false };
        void run() override
        {
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < runMs && (ignoresCancel || !cancelled))
                QThread::msleep(5);
        }
    };
    Script m_script;
    Worker m_thread;
};

} // namespace FirmwareRoadScripts
