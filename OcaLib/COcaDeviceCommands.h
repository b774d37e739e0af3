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
    // A coded request: the code's row of the table begun with the value; recorded as kind 4
    // with its code when sent.
    bool beginCoded(const CodeRow *rows, int rowCount, quint16 code, const QVariant &value);
    int endCoded(const CodeRow *rows, int rowCount, quint32 handle);

    QHash<quint32, quint16> m_codes;
};

// A command that reads and writes one agent value: its row holds the requests and the read
// value's conversion; the concrete commands only name their operations.
class TOLVAR_EXPORT AOcaValueCommand : public AOcaDeviceCommand
{
    Q_OBJECT
public:
    using Delegate = OcaCommandHandlerController::IAsyncDelegate;
    struct ValueRow
    {
        bool (*beginGet)(quint16 session, quint32 ono, quint32 &handle, Delegate &delegate,
                         void *context);
        OcaStatus (*endGet)(quint16 session, quint32 handle, QVariant &value);
        bool (*beginSet)(quint16 session, quint32 ono, const QVariant &value, quint32 &handle,
                         Delegate &delegate, void *context);
        OcaStatus (*endSet)(quint16 session, quint32 handle);
    };

    ~AOcaValueCommand() override;

protected:
    AOcaValueCommand(const ValueRow &row, const COcaObjectNumber &objectNumber);

    // False without a session or when nothing was sent; recorded as kind 3 or 4.
    bool requestGet();
    bool requestSet(const QVariant &value);

    int endGetValue(unsigned int handle, QVariant &value) override;
    int endSetValue(unsigned int handle) override;

private:
    const ValueRow &m_row;
};

class TOLVAR_EXPORT COcaAlarmLevelCommand : public AOcaValueCommand
{
    Q_OBJECT
public:
    explicit COcaAlarmLevelCommand(const COcaObjectNumber &objectNumber = COcaObjectNumber());

    bool getAlarmLevel() { return requestGet(); }
    bool setAlaramLevel(bool level) { return requestSet(QVariant(level)); }
};

class TOLVAR_EXPORT COcaLoginLevelCommand : public AOcaValueCommand
{
    Q_OBJECT
public:
    explicit COcaLoginLevelCommand(const COcaObjectNumber &objectNumber = COcaObjectNumber());

    bool getLoginLevel() { return requestGet(); }
    bool setLoginLevel(quint8 level) { return requestSet(QVariant(uint(level))); }
};

// The device clock through the device-time manager (its own object number).
class TOLVAR_EXPORT COcaDeviceTimeCommand : public AOcaValueCommand
{
    Q_OBJECT
public:
    explicit COcaDeviceTimeCommand(const COcaObjectNumber &objectNumber = COcaObjectNumber());

    bool getDeviceTime() { return requestGet(); }
    // The 64-bit OCA time of day.
    bool setDeviceTime(quint64 time) { return requestSet(QVariant(qulonglong(time))); }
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
