// USB box settings: connection-type texts and the settings layout.
#include "CConfigParamNesko.h"

#include <QSettings>

namespace quorvel::Carnit {

const char *const CConfigParamNesko::sIfConTypeArray[2] = {"USB", "RS232"};
const char *const CConfigParamNesko::keyNamePluginName = "PluginName";
const char *const CConfigParamNesko::keyNamePortName = "Com Port";
const char *const CConfigParamNesko::keyNameIfConType = "Interface Type";
const char *const CConfigParamNesko::keyNameBusloadCalcTime = "BusloadCalcTime";
const char *const CConfigParamNesko::keyNameCanBaudrate = "CanBaudrate";
const unsigned int CConfigParamNesko::supportedBaudrate[6] = {50, 100, 125, 250, 500, 1000};

CConfigParamNesko::~CConfigParamNesko() = default;

QString CConfigParamNesko::buildPortId() const
{
    return CCommonInfo::buildComPortStr(m_portName);
}

bool CConfigParamNesko::ifConTypeStr(QString &text) const
{
    return ifConTypeEnumToStr(m_ifConType, text);
}

bool CConfigParamNesko::ifConTypeEnumToStr(EInterfaceConType type, QString &text)
{
    if (type != InterfaceConTypeUSB && type != InterfaceConTypeRS232) {
        text.clear();
        return false;
    }
    text = QLatin1String(sIfConTypeArray[type]);
    return true;
}

bool CConfigParamNesko::ifConTypeStrToEnum(const QString &text, EInterfaceConType &type)
{
    type = InterfaceConTypeUSB;
    for (int i = 0; i < 2; ++i) {
        if (text == QLatin1String(sIfConTypeArray[i])) {
            type = EInterfaceConType(i);
            return true;
        }
    }
    return false;
}

int CConfigParamNesko::saveSettings(const QString &group, const CCommonInfo &info) const
{
    QString typeText;
    if (!ifConTypeStr(typeText))
        return 10;
    QSettings settings;
    settings.beginGroup(group);
    settings.remove(info.uniqueName());
    settings.beginGroup(info.uniqueName());
    info.saveSettings(settings);
    settings.setValue(QLatin1String(keyNamePortName), m_portName);
    settings.setValue(QLatin1String(keyNameIfConType), typeText);
    settings.setValue(QLatin1String(keyNameBusloadCalcTime), uint(m_busloadCalcTime));
    settings.setValue(QLatin1String(keyNameCanBaudrate), uint(m_canBaudrate));
    settings.endGroup();
    settings.endGroup();
    return 0;
}

int CConfigParamNesko::loadSettings(const QString &group, CCommonInfo &info)
{
    QSettings settings;
    settings.beginGroup(group);
    settings.beginGroup(info.uniqueName());
    const QString pluginKey = QLatin1String(keyNamePluginName);
    if (settings.contains(pluginKey) && settings.value(pluginKey).toString() != info.pluginName())
        return 7;
    EInterfaceConType type = m_ifConType;
    const QString typeKey = QLatin1String(keyNameIfConType);
    if (settings.contains(typeKey) && !ifConTypeStrToEnum(settings.value(typeKey).toString(), type))
        return 8;
    info.loadSettings(settings);
    m_portName = settings.value(QLatin1String(keyNamePortName), m_portName).toString();
    m_ifConType = type;
    m_busloadCalcTime =
        settings.value(QLatin1String(keyNameBusloadCalcTime), uint(m_busloadCalcTime)).toUInt();
    m_canBaudrate = settings.value(QLatin1String(keyNameCanBaudrate), uint(m_canBaudrate)).toUInt();
    return 0;
}

} // namespace quorvel::Carnit
