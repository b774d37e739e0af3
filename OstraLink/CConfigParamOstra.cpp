// Ethernet box settings: texts, defaults, storing and loading.
#include "CConfigParamOstra.h"

#include <QSettings>

#include <cstring>

namespace quorvel::Carnit {

const char *const CConfigParamOstra::defaultIpAddress = "192.168.0.100";
const char *const CConfigParamOstra::sServiceTypeArray[3] = {"CLIENT", "SERVER", "Invalid"};
const char *const CConfigParamOstra::keyNamePluginName = "PluginName";
const char *const CConfigParamOstra::keyNameHostname = "Hostname";
const char *const CConfigParamOstra::keyNamePort = "Port";
const char *const CConfigParamOstra::keyNameIpAddr = "IP-Address";
const char *const CConfigParamOstra::keyNameProtocol = "Protocol";
const char *const CConfigParamOstra::keyNameService = "Service";
const char *const CConfigParamOstra::keyNameDhcp = "Dhcp";
const char *const CConfigParamOstra::keyNameAutoIpUpdate = "AutoIpUpdate";
const char *const CConfigParamOstra::keyNameLocalIpAddress = "Local-IP-Address";
const char *const CConfigParamOstra::keyNameUdpBindAnyIp = "UdpBindAnyIp";
const char *const CConfigParamOstra::keyNameBusloadPollTime = "BusloadPollTime";
const char *const CConfigParamOstra::keyNameBusloadMeasureInterval = "BusloadMeasureInterval";
const char *const CConfigParamOstra::keyNameCanBaudrate = "CanBaudrate";

CConfigParamOstra::CConfigParamOstra()
    : m_ipAddress(QString::fromLatin1(defaultIpAddress))
    , m_localIpAddress(QHostAddress::AnyIPv4)
{
}

CConfigParamOstra::~CConfigParamOstra() = default;

void CConfigParamOstra::setMacAddress(const quint8 *mac)
{
    std::memcpy(m_macAddress, mac, sizeof m_macAddress);
}

QString CConfigParamOstra::buildPortId() const
{
    return CCommonInfo::buildIpPortStr(m_ipAddress.toString(), m_port, m_protocol);
}

QString CConfigParamOstra::protocolString(bool *ok) const
{
    QString text;
    const bool good = CCommonInfo::protocolEnumToStr(m_protocol, text);
    if (ok)
        *ok = good;
    return text;
}

QString CConfigParamOstra::serviceString(bool *ok) const
{
    QString text;
    const bool good = serviceEnumToStr(m_service, text);
    if (ok)
        *ok = good;
    return text;
}

bool CConfigParamOstra::serviceEnumToStr(EServiceType service, QString &text)
{
    if (unsigned(service) > 2) {
        text = QString::fromLatin1(sServiceTypeArray[InvalidService]);
        return false;
    }
    text = QString::fromLatin1(sServiceTypeArray[service]);
    return true;
}

bool CConfigParamOstra::serviceStrToEnum(const QString &text, EServiceType &service)
{
    for (int i = 0; i < 3; ++i) {
        if (text == QLatin1String(sServiceTypeArray[i])) {
            service = EServiceType(i);
            return true;
        }
    }
    service = InvalidService;
    return false;
}

QString CConfigParamOstra::macAddressString(QChar separator) const
{
    QString out;
    for (int i = 0; i < 6; ++i) {
        if (i)
            out += separator;
        out += QStringLiteral("%1").arg(m_macAddress[i], 2, 16, QLatin1Char('0'));
    }
    return out;
}

int CConfigParamOstra::saveSettings(const QString &group, const CCommonInfo &info) const
{
    bool ok = false;
    const QString protocolText = protocolString(&ok);
    if (!ok)
        return 10;
    const QString serviceText = serviceString(&ok);
    if (!ok)
        return 10;
    QSettings settings;
    settings.beginGroup(group);
    settings.remove(info.uniqueName());
    settings.beginGroup(info.uniqueName());
    info.saveSettings(settings);
    settings.setValue(QLatin1String(keyNameHostname), m_hostname);
    settings.setValue(QLatin1String(keyNamePort), QString::number(m_port));
    settings.setValue(QLatin1String(keyNameIpAddr), m_ipAddress.toString());
    settings.setValue(QLatin1String(keyNameProtocol), protocolText);
    settings.setValue(QLatin1String(keyNameService), serviceText);
    settings.setValue(QLatin1String(keyNameDhcp), uint(m_dhcp));
    settings.setValue(QLatin1String(keyNameAutoIpUpdate), uint(m_autoIpUpdate));
    settings.setValue(QLatin1String(keyNameLocalIpAddress), m_localIpAddress.toString());
    settings.setValue(QLatin1String(keyNameUdpBindAnyIp), uint(m_udpBindAnyIp));
    settings.setValue(QLatin1String(keyNameBusloadPollTime), uint(m_busloadPollTime));
    settings.setValue(QLatin1String(keyNameBusloadMeasureInterval), uint(m_busloadMeasureInterval));
    settings.setValue(QLatin1String(keyNameCanBaudrate), uint(m_canBaudrate));
    settings.endGroup();
    settings.endGroup();
    return 0;
}

namespace {

// An address key: absent keeps the fallback; present must parse.
bool readAddress(QSettings &settings, const char *key, QHostAddress &out)
{
    const QString k = QLatin1String(key);
    if (!settings.contains(k))
        return true;
    QHostAddress address;
    if (!address.setAddress(settings.value(k).toString()))
        return false;
    out = address;
    return true;
}

template<typename T>
void readNumber(QSettings &settings, const char *key, T &value)
{
    const QString k = QLatin1String(key);
    if (settings.contains(k))
        value = T(settings.value(k).toUInt());
}

void readBool(QSettings &settings, const char *key, bool &value)
{
    const QString k = QLatin1String(key);
    if (settings.contains(k))
        value = settings.value(k).toBool();
}

} // namespace

int CConfigParamOstra::loadSettings(const QString &group, CCommonInfo &info)
{
    QSettings settings;
    settings.beginGroup(group);
    settings.beginGroup(info.uniqueName());
    const int rc = [&]() -> int {
        const QString pluginKey = QLatin1String(keyNamePluginName);
        if (settings.contains(pluginKey)
            && settings.value(pluginKey).toString() != info.pluginName())
            return 7;
        QHostAddress ip = m_ipAddress;
        QHostAddress localIp = m_localIpAddress;
        if (!readAddress(settings, keyNameIpAddr, ip)
            || !readAddress(settings, keyNameLocalIpAddress, localIp))
            return 9;
        CCommonInfo::EProtocolType protocol = m_protocol;
        const QString protocolKey = QLatin1String(keyNameProtocol);
        if (settings.contains(protocolKey)
            && !CCommonInfo::protocolStrToEnum(settings.value(protocolKey).toString(), protocol))
            return 8;
        EServiceType service = m_service;
        const QString serviceKey = QLatin1String(keyNameService);
        if (settings.contains(serviceKey)
            && !serviceStrToEnum(settings.value(serviceKey).toString(), service))
            return 8;
        info.loadSettings(settings);
        const QString hostKey = QLatin1String(keyNameHostname);
        if (settings.contains(hostKey))
            m_hostname = settings.value(hostKey).toString();
        readNumber(settings, keyNamePort, m_port);
        m_ipAddress = ip;
        m_protocol = protocol;
        m_service = service;
        readBool(settings, keyNameDhcp, m_dhcp);
        readBool(settings, keyNameAutoIpUpdate, m_autoIpUpdate);
        readBool(settings, keyNameUdpBindAnyIp, m_udpBindAnyIp);
        m_localIpAddress = localIp;
        readNumber(settings, keyNameBusloadPollTime, m_busloadPollTime);
        readNumber(settings, keyNameBusloadMeasureInterval, m_busloadMeasureInterval);
        readNumber(settings, keyNameCanBaudrate, m_canBaudrate);
        return 0;
    }();
    settings.endGroup();
    settings.endGroup();
    return rc;
}

} // namespace quorvel::Carnit
