#pragma once

#include "qvOcaMultiValueProperty.h"

#include "CqvOcaWinkActuator.h"

#include <QHash>

// The maker's agent commands: short-lived properties that never subscribe and are destroyed
// by their device once their last set or coded request has completed.
namespace quorvel::RemLib::OcaLib::Proxy {

class TOLVAR_EXPORT AOcaDeviceCommand : public AOcaMultiValueProperty
{
    Q_OBJECT
public:
    AOcaDeviceCommand();
    explicit AOcaDeviceCommand(const COcaObjectNumber &objectNumber);
    ~AOcaDeviceCommand() override;

    // One coded operation: its code, its Begin with the value packed, its End.
    struct CodeRow
    {
        quint16 code;
        bool (*begin)(quint16 session, quint32 ono, uint value, quint32 &handle,
                      OcaCommandHandlerController::IAsyncDelegate &delegate, void *context);
        OcaStatus (*end)(quint16 session, quint32 handle);
    };

    // True once every handle has completed.
    bool canDestroy() const override;

protected slots:
    CallbackReturnValue onCommandCallback(uint handle) override;

protected:
    // A single-purpose request: no session false; otherwise begun under the send mutex and
    // recorded as kind (3 get, 4 set) when sent.
    template<typename Begin> bool beginSingle(HandleType kind, Begin begin);
    // A coded request: the code's row of the table begun with the value; recorded as kind 4
    // with its code when sent.
    bool beginCoded(const CodeRow *rows, int rowCount, quint16 code, const QVariant &value);
    int endCoded(const CodeRow *rows, int rowCount, quint32 handle);

    QHash<quint32, quint16> m_codes;
};

template<typename Begin> bool AOcaDeviceCommand::beginSingle(HandleType kind, Begin begin)
{
    if (m_sessionId == 0) {
        return false;
    }
    QMutexLocker lock(&m_sendMutex);
    quint32 handle = 0;
    const bool sent = begin(handle);
    if (sent) {
        m_handles.insert(handle, kind);
    }
    return sent;
}

class TOLVAR_EXPORT COcaAlarmLevelCommand : public AOcaDeviceCommand
{
    Q_OBJECT
public:
    using AOcaDeviceCommand::AOcaDeviceCommand;
    ~COcaAlarmLevelCommand() override;

    bool getAlarmLevel();
    bool setAlaramLevel(bool level);

protected:
    int endGetValue(unsigned int handle, QVariant &value) override;
    int endSetValue(unsigned int handle) override;
};

class TOLVAR_EXPORT COcaLoginLevelCommand : public AOcaDeviceCommand
{
    Q_OBJECT
public:
    using AOcaDeviceCommand::AOcaDeviceCommand;
    ~COcaLoginLevelCommand() override;

    bool getLoginLevel();
    bool setLoginLevel(quint8 level);

protected:
    int endGetValue(unsigned int handle, QVariant &value) override;
    int endSetValue(unsigned int handle) override;
};

class TOLVAR_EXPORT COcaDeviceTimeCommand : public AOcaDeviceCommand
{
    Q_OBJECT
public:
    using AOcaDeviceCommand::AOcaDeviceCommand;
    ~COcaDeviceTimeCommand() override;

    bool getDeviceTime();
    // The 64-bit OCA time of day.
    bool setDeviceTime(quint64 time);

protected:
    int endGetValue(unsigned int handle, QVariant &value) override;
    int endSetValue(unsigned int handle) override;
};

class TOLVAR_EXPORT COcaClearDeviceCommand : public AOcaDeviceCommand
{
    Q_OBJECT
public:
    using AOcaDeviceCommand::AOcaDeviceCommand;
    ~COcaClearDeviceCommand() override;

    bool clearChannelAll(quint8 channel);
    bool clearChannelSome(quint8 channel);
    bool clearEq(quint8 channel);
    bool clearEventLog();
    bool clearInputMonitoring(quint8 selection);
    bool clearLoadMonitoring(quint8 channel);
    bool clearLog();
    bool clearPresets();
    bool clearSettings();
    bool clearAll();
    bool clearDataLog();
    bool clearTarvex(quint8 first, quint8 second);
    bool clearFixed();
    bool clearId();
    bool clearAllInputGains();

    // Codes 1 to 15; numeric arguments are read with toUInt and cut to a byte.
    virtual bool beginSetValue(quint16 code, const QVariant &value);

protected:
    using AOcaDeviceCommand::beginSetValue;
    int endSetValue(unsigned int handle) override;
};

class TOLVAR_EXPORT COcaDevicePresetCommand : public AOcaDeviceCommand
{
    Q_OBJECT
public:
    using PresetNumber = quint8;

    using AOcaDeviceCommand::AOcaDeviceCommand;
    ~COcaDevicePresetCommand() override;

    bool clear(PresetNumber number);
    bool load(PresetNumber number);
    bool save(PresetNumber number);
    bool backupAndLoad(PresetNumber first, PresetNumber second);
    bool requestCurrentNumber();

    // Codes 1 to 5.
    virtual bool beginSetValue(quint16 code, const QVariant &value);

protected:
    using AOcaDeviceCommand::beginSetValue;
    int endSetValue(unsigned int handle) override;
};

} // namespace quorvel::RemLib::OcaLib::Proxy
