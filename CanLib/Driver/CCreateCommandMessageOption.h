#pragma once

#include "kessen_global.h"

#include "dataTypes/CCanId.h"

#include <QDateTime>
#include <QFlags>
#include <QString>

namespace quorvel::RemLib::CanLib::Driver {

// Preset slot number, carried as its low byte.
enum PresetNumbers : qint32 {};
// Alarm level, carried as its low byte.
enum AlarmLevel : qint32 {};
// Settings groups to reset; 255 means everything.
enum AmpReset : qint32 { AmpResetAll = 0xFF };
Q_DECLARE_FLAGS(AmpResets, AmpReset)

// One device command for CDriver::createCommandMessage. Plain records: the command type says
// which subclass an option is.
class KESSEN_EXPORT CCreateCommandMessageOption
{
public:
    enum CommandType : qint32 {
        IdentRequest = 0,
        ClockRequest = 1,
        SetClock = 2,
        LoginlevelRequest = 3,
        SetLoginlevel = 4,
        ResetDevice = 5,
        ResetObject = 6,
        Wink = 7,
        PresetLoad = 8,
        PresetLoadWithBackup = 9,
        PresetSave = 10,
        PresetClear = 11,
        PresetReadCurrentNumber = 12,
        SetIdByRandom = 13,
        SetIdBySerialnumber = 14,
        StreamIdentRequest = 15,
        Reserved16 = 16,
        Reserved17 = 17,
        SetAlarmlevel = 18,
    };

    CCreateCommandMessageOption() = default;
    explicit CCreateCommandMessageOption(CommandType type)
        : m_type(type)
    { }

    CommandType m_type = IdentRequest;
};

class KESSEN_EXPORT CCreateCommandMessageOptionSetClock : public CCreateCommandMessageOption
{
public:
    // A null pointer takes the current local date and time.
    explicit CCreateCommandMessageOptionSetClock(const QDateTime *dateTime = nullptr);
    QDateTime m_dateTime;
};

class KESSEN_EXPORT CCreateCommandMessageOptionSetLoginlevel : public CCreateCommandMessageOption
{
public:
    explicit CCreateCommandMessageOptionSetLoginlevel(quint8 level = 0)
        : CCreateCommandMessageOption(SetLoginlevel)
        , m_level(level)
    { }
    quint8 m_level = 0;
};

class KESSEN_EXPORT CCreateCommandMessageOptionResetObject : public CCreateCommandMessageOption
{
public:
    CCreateCommandMessageOptionResetObject(AmpResets flags = {}, AmpResets subSelection = {},
                                           bool sendSubSelection = false)
        : CCreateCommandMessageOption(ResetObject)
        , m_flags(flags)
        , m_subSelection(subSelection)
        , m_sendSubSelection(sendSubSelection)
    { }
    AmpResets m_flags;
    AmpResets m_subSelection;
    bool m_sendSubSelection = false;
};

class KESSEN_EXPORT CCreateCommandMessageOptionWink : public CCreateCommandMessageOption
{
public:
    CCreateCommandMessageOptionWink(bool buzzer = false, quint8 seconds = 0)
        : CCreateCommandMessageOption(Wink)
        , m_buzzer(buzzer)
        , m_seconds(seconds)
    { }
    bool m_buzzer = false;
    quint8 m_seconds = 0;
};

// Load, save and clear of one preset slot (types 8, 10, 11).
class KESSEN_EXPORT CCreateCommandMessageOptionPreset : public CCreateCommandMessageOption
{
public:
    CCreateCommandMessageOptionPreset(CommandType type, PresetNumbers number)
        : CCreateCommandMessageOption(type)
        , m_number(number)
    { }
    PresetNumbers m_number = PresetNumbers(0);
};

class KESSEN_EXPORT CCreateCommandMessageOptionPresetLoad : public CCreateCommandMessageOptionPreset
{
public:
    explicit CCreateCommandMessageOptionPresetLoad(PresetNumbers number = PresetNumbers(0))
        : CCreateCommandMessageOptionPreset(PresetLoad, number)
    { }
};

class KESSEN_EXPORT CCreateCommandMessageOptionPresetSave : public CCreateCommandMessageOptionPreset
{
public:
    explicit CCreateCommandMessageOptionPresetSave(PresetNumbers number = PresetNumbers(0))
        : CCreateCommandMessageOptionPreset(PresetSave, number)
    { }
};

class KESSEN_EXPORT CCreateCommandMessageOptionPresetClear
    : public CCreateCommandMessageOptionPreset
{
public:
    explicit CCreateCommandMessageOptionPresetClear(PresetNumbers number = PresetNumbers(0))
        : CCreateCommandMessageOptionPreset(PresetClear, number)
    { }
};

class KESSEN_EXPORT CCreateCommandMessageOptionPresetLoadWithBackup
    : public CCreateCommandMessageOption
{
public:
    CCreateCommandMessageOptionPresetLoadWithBackup(PresetNumbers number = PresetNumbers(0),
                                                    PresetNumbers backup = PresetNumbers(0))
        : CCreateCommandMessageOption(PresetLoadWithBackup)
        , m_number(number)
        , m_backup(backup)
    { }
    PresetNumbers m_number;
    PresetNumbers m_backup;
};

class KESSEN_EXPORT CCreateCommandMessageOptionSetIdByRandom : public CCreateCommandMessageOption
{
public:
    CCreateCommandMessageOptionSetIdByRandom(const CoreLib::DataTypes::CCanId &newId = {},
                                             quint8 random1 = 0, quint8 random2 = 0)
        : CCreateCommandMessageOption(SetIdByRandom)
        , m_newId(newId)
        , m_random1(random1)
        , m_random2(random2)
    { }
    CoreLib::DataTypes::CCanId m_newId;
    quint8 m_random1 = 0;
    quint8 m_random2 = 0;
};

class KESSEN_EXPORT CCreateCommandMessageOptionSetIdBySerialnumber
    : public CCreateCommandMessageOption
{
public:
    CCreateCommandMessageOptionSetIdBySerialnumber(const CoreLib::DataTypes::CCanId &newId = {},
                                                   const QString &serial = QString())
        : CCreateCommandMessageOption(SetIdBySerialnumber)
        , m_newId(newId)
        , m_serial(serial)
    { }
    CoreLib::DataTypes::CCanId m_newId;
    QString m_serial;
};

class KESSEN_EXPORT CCreateCommandMessageOptionSetAlarmlevel : public CCreateCommandMessageOption
{
public:
    explicit CCreateCommandMessageOptionSetAlarmlevel(AlarmLevel level = AlarmLevel(0))
        : CCreateCommandMessageOption(SetAlarmlevel)
        , m_level(level)
    { }
    AlarmLevel m_level;
};

} // namespace quorvel::RemLib::CanLib::Driver

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::CanLib::Driver::AmpResets)
