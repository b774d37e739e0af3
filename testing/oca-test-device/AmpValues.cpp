#include "AmpValues.h"

#include "CqvOcaFilterLx.h"
#include "OcaDelay.h"
#include "OcaFloat32Actuator.h"
#include "OcaGain.h"
#include "OcaInt32Actuator.h"
#include "OcaMute.h"
#include "OcaStringActuator.h"
#include "OcaStringSensor.h"
#include "OcaSwitch.h"

#include <cstring>

namespace AmpValues {

namespace {
using Getter = bool (*)(OcaRoot &, QString &);
using Setter = QString (*)(OcaRoot &, const QString &);

struct Row
{
    const char *deviceClass;
    Getter get;
    Setter set;
};

QString statusText(OcaStatus status)
{
    return status == OCASTATUS_OK ? QString() : QStringLiteral("status %1").arg(int(status));
}

// A value with its range: Get(value, minimum, maximum), Set(value).
template<typename Class, typename T, auto Get, auto Set>
bool getRanged(OcaRoot &object, QString &text)
{
    T value {};
    T minimum {};
    T maximum {};
    if ((static_cast<Class &>(object).*Get)(value, minimum, maximum) != OCASTATUS_OK)
        return false;
    text = QString::number(double(value));
    return true;
}
template<typename Class, typename T, auto Get, auto Set>
QString setRanged(OcaRoot &object, const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return QStringLiteral("bad value %1").arg(text);
    return statusText((static_cast<Class &>(object).*Set)(static_cast<T>(value)));
}

bool getSwitch(OcaRoot &object, QString &text)
{
    unsigned short position = 0;
    unsigned short minimum = 0;
    unsigned short maximum = 0;
    if (static_cast<OcaSwitch &>(object).GetPosition(position, minimum, maximum) != OCASTATUS_OK)
        return false;
    text = QString::number(position);
    return true;
}

bool getString(OcaRoot &object, QString &text)
{
    OcaString setting;
    if (static_cast<OcaStringActuator &>(object).GetSetting(setting) != OCASTATUS_OK)
        return false;
    text = QString::fromStdString(setting.GetText());
    return true;
}
QString setString(OcaRoot &object, const QString &text)
{
    return statusText(
        static_cast<OcaStringActuator &>(object).SetSetting(OcaString(text.toStdString())));
}

// A text the amplifier reports (its firmware version, ...), as a controller reads it: cut to
// the sensor's maximum length. Not set from outside.
bool getStringSensor(OcaRoot &object, QString &text)
{
    OcaString reading;
    if (static_cast<OcaStringSensor &>(object).GetString(reading) != OCASTATUS_OK)
        return false;
    text = QString::fromStdString(reading.GetText());
    return true;
}
QString setStringSensor(OcaRoot &, const QString &)
{
    return QStringLiteral("a string sensor's reading is not set");
}

// Muted 1, unmuted 2 on the wire; 1 and 0 as text.
bool getMute(OcaRoot &object, QString &text)
{
    OcaMuteState state {};
    if (static_cast<OcaMute &>(object).GetState(state) != OCASTATUS_OK)
        return false;
    text = state == OCAMUTESTATE_MUTED ? QStringLiteral("1") : QStringLiteral("0");
    return true;
}
QString setMute(OcaRoot &object, const QString &text)
{
    return statusText(static_cast<OcaMute &>(object).SetState(
        text.toInt() != 0 ? OCAMUTESTATE_MUTED : OCAMUTESTATE_UNMUTED));
}

// A delay in milliseconds, as the driver names it ("ChStatus_MsDelay"); seconds on the wire.
bool getDelay(OcaRoot &object, QString &text)
{
    float seconds = 0;
    float minimum = 0;
    float maximum = 0;
    if (static_cast<OcaDelay &>(object).GetDelayTime(seconds, minimum, maximum) != OCASTATUS_OK)
        return false;
    text = QString::number(double(seconds) * 1000.0);
    return true;
}
QString setDelay(OcaRoot &object, const QString &text)
{
    bool ok = false;
    const double milliseconds = text.toDouble(&ok);
    if (!ok)
        return QStringLiteral("bad value %1").arg(text);
    return statusText(static_cast<OcaDelay &>(object).SetDelayTime(float(milliseconds / 1000.0)));
}

template<typename Class, typename T, auto Get, auto Set> constexpr Row ranged(const char *name)
{
    return { name, &getRanged<Class, T, Get, Set>, &setRanged<Class, T, Get, Set> };
}

const Row Rows[] = {
    ranged<OcaGain, float, &OcaGain::GetGain, &OcaGain::SetGain>("OcaGain"),
    ranged<OcaInt32Actuator, int, &OcaInt32Actuator::GetSetting, &OcaInt32Actuator::SetSetting>(
        "OcaInt32Actuator"),
    ranged<OcaFloat32Actuator, float, &OcaFloat32Actuator::GetSetting,
           &OcaFloat32Actuator::SetSetting>("OcaFloat32Actuator"),
    { "OcaSwitch", &getSwitch,
      &setRanged<OcaSwitch, unsigned short, nullptr, &OcaSwitch::SetPosition> },
    { "OcaStringActuator", &getString, &setString },
    { "OcaStringSensor", &getStringSensor, &setStringSensor },
    { "OcaMute", &getMute, &setMute },
    { "OcaDelay", &getDelay, &setDelay },
};

const Row *rowOf(const char *deviceClass)
{
    for (const Row &row : Rows) {
        if (std::strcmp(row.deviceClass, deviceClass) == 0)
            return &row;
    }
    return nullptr;
}
bool getEnabled(OcaRoot &object, QString &text)
{
    bool enabled = false;
    if (static_cast<CqvOcaFilterLx &>(object).GetFilterEnabled(enabled) != OCASTATUS_OK)
        return false;
    text = enabled ? QStringLiteral("1") : QStringLiteral("0");
    return true;
}
QString setEnabled(OcaRoot &object, const QString &text)
{
    return statusText(static_cast<CqvOcaFilterLx &>(object).SetFilterEnabled(text.toInt() != 0));
}

// The shape as its number.
bool getShape(OcaRoot &object, QString &text)
{
    OcaParametricEQShape shape {};
    OcaParametricEQShape minimum {};
    OcaParametricEQShape maximum {};
    if (static_cast<CqvOcaFilterLx &>(object).GetShape(shape, minimum, maximum) != OCASTATUS_OK)
        return false;
    text = QString::number(int(shape));
    return true;
}
QString setShape(OcaRoot &object, const QString &text)
{
    bool ok = false;
    const int shape = text.toInt(&ok);
    if (!ok)
        return QStringLiteral("bad value %1").arg(text);
    return statusText(static_cast<CqvOcaFilterLx &>(object).SetShape(OcaParametricEQShape(shape)));
}

struct BandPart
{
    quint16 number;
    Getter get;
    Setter set;
};

template<typename T, auto Get, auto Set> constexpr BandPart part(quint16 number)
{
    return { number, &getRanged<CqvOcaFilterLx, T, Get, Set>,
             &setRanged<CqvOcaFilterLx, T, Get, Set> };
}

// The band's values by driver object; the mode (1795) is the band's shape.
const BandPart BandParts[] = {
    part<float, &CqvOcaFilterLx::GetFrequency, &CqvOcaFilterLx::SetFrequency>(1792),
    part<float, &CqvOcaFilterLx::GetQ, &CqvOcaFilterLx::SetQ>(1793),
    part<float, &CqvOcaFilterLx::GetPassbandGain, &CqvOcaFilterLx::SetPassbandGain>(1794),
    { 1795, &getShape, &setShape },
    { 1796, &getEnabled, &setEnabled },
    part<unsigned char, &CqvOcaFilterLx::GetOrder, &CqvOcaFilterLx::SetOrder>(1797),
    part<float, &CqvOcaFilterLx::GetSecondFrequency, &CqvOcaFilterLx::SetSecondFrequency>(1798),
    part<float, &CqvOcaFilterLx::GetSecondQ, &CqvOcaFilterLx::SetSecondQ>(1799),
    part<unsigned char, &CqvOcaFilterLx::GetSecondOrder, &CqvOcaFilterLx::SetSecondOrder>(1800),
    part<float, &CqvOcaFilterLx::GetSecondPassbandGain, &CqvOcaFilterLx::SetSecondPassbandGain>(
        1801),
};

const BandPart *bandPartOf(quint16 number)
{
    for (const BandPart &row : BandParts) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}
} // namespace

bool getBandPart(OcaRoot &band, quint16 number, QString &text)
{
    const BandPart *row = bandPartOf(number);
    return row != nullptr && row->get(band, text);
}

QString setBandPart(OcaRoot &band, quint16 number, const QString &text)
{
    const BandPart *row = bandPartOf(number);
    return row != nullptr ? row->set(band, text)
                          : QStringLiteral("the EQ band keeps no value %1").arg(number);
}

bool get(OcaRoot &object, const char *deviceClass, QString &text)
{
    const Row *row = rowOf(deviceClass);
    return row != nullptr && row->get(object, text);
}

QString set(OcaRoot &object, const char *deviceClass, const QString &text)
{
    const Row *row = rowOf(deviceClass);
    return row != nullptr
        ? row->set(object, text)
        : QStringLiteral("%1 has no value to set").arg(QLatin1String(deviceClass));
}

} // namespace AmpValues
