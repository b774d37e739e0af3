#pragma once

#include "CCommonInfo.h"

#include <QHostAddress>
#include <QString>

namespace quorvel::Carnit {

// Settings of one Ethernet box: how to reach it, what it reports about itself, CAN and
// bus-load parameters; stored with the interface description in the settings.
class CConfigParamOstra
{
public:
    enum EServiceType : int { CLIENT = 0, SERVER = 1, InvalidService = 2 };

    // The box address a new interface starts with.
    static const char *const defaultIpAddress;

    CConfigParamOstra();
    virtual ~CConfigParamOstra();
    CConfigParamOstra(const CConfigParamOstra &) = default;
    CConfigParamOstra &operator=(const CConfigParamOstra &) = default;

    EServiceType service() const { return m_service; }
    void setService(EServiceType service) { m_service = service; }
    CCommonInfo::EProtocolType protocol() const { return m_protocol; }
    void setProtocol(CCommonInfo::EProtocolType protocol) { m_protocol = protocol; }
    QHostAddress ipAddress() const { return m_ipAddress; }
    void setIpAddress(const QHostAddress &address) { m_ipAddress = address; }
    QHostAddress localIpAddress() const { return m_localIpAddress; }
    void setLocalIpAddress(const QHostAddress &address) { m_localIpAddress = address; }
    quint16 port() const { return m_port; }
    void setPort(quint16 port) { m_port = port; }
    bool dhcp() const { return m_dhcp; }
    void setDhcp(bool on) { m_dhcp = on; }
    bool autoIpUpdate() const { return m_autoIpUpdate; }
    void setAutoIpUpdate(bool on) { m_autoIpUpdate = on; }
    bool udpBindAnyIp() const { return m_udpBindAnyIp; }
    void setUdpBindAnyIp(bool on) { m_udpBindAnyIp = on; }
    const quint8 *macAddress() const { return m_macAddress; }
    void setMacAddress(const quint8 *mac);
    QString hostname() const { return m_hostname; }
    void setHostname(const QString &name) { m_hostname = name; }
    quint16 busloadMeasureInterval() const { return m_busloadMeasureInterval; }
    void setBusloadMeasureInterval(quint16 ms) { m_busloadMeasureInterval = ms; }
    quint32 busloadPollTime() const { return m_busloadPollTime; }
    void setBusloadPollTime(quint32 ms) { m_busloadPollTime = ms; }
    quint32 canBaudrate() const { return m_canBaudrate; }
    void setCanBaudrate(quint32 kbit) { m_canBaudrate = kbit; }

    // "IP=<box address>:<port>:<protocol>".
    QString buildPortId() const;
    QString protocolString(bool *ok = nullptr) const;
    QString serviceString(bool *ok = nullptr) const;
    static bool serviceEnumToStr(EServiceType service, QString &text);
    static bool serviceStrToEnum(const QString &text, EServiceType &service);
    // Six two-digit lower-case hexadecimal bytes with the separator between them.
    QString macAddressString(QChar separator) const;

    // group/<unique name of info>/...; 0 or a common code. Loading changes nothing in this
    // object unless it returns 0.
    int saveSettings(const QString &group, const CCommonInfo &info) const;
    int loadSettings(const QString &group, CCommonInfo &info);

    static const char *const sServiceTypeArray[3];
    static const char *const keyNamePluginName;
    static const char *const keyNameHostname;
    static const char *const keyNamePort;
    static const char *const keyNameIpAddr;
    static const char *const keyNameProtocol;
    static const char *const keyNameService;
    static const char *const keyNameDhcp;
    static const char *const keyNameAutoIpUpdate;
    static const char *const keyNameLocalIpAddress;
    static const char *const keyNameUdpBindAnyIp;
    static const char *const keyNameBusloadPollTime;
    static const char *const keyNameBusloadMeasureInterval;
    static const char *const keyNameCanBaudrate;

private:
    EServiceType m_service = SERVER;
    CCommonInfo::EProtocolType m_protocol = CCommonInfo::TCP;
    QHostAddress m_ipAddress;
    QHostAddress m_localIpAddress;
    quint16 m_port = 30000;
    bool m_udpBindAnyIp = false;
    bool m_dhcp = false;
    bool m_autoIpUpdate = false;
    quint8 m_macAddress[6] = {};
    QString m_hostname;
    quint16 m_busloadMeasureInterval = 1000;
    quint32 m_busloadPollTime = 800;
    quint32 m_canBaudrate = 100;
};

} // namespace quorvel::Carnit
