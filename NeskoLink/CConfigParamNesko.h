#pragma once

#include "BoxProtocolTypes.h"
#include "CCommonInfo.h"

#include <QString>

namespace quorvel::Carnit {

// Settings of one USB box: serial device, how the box is attached (USB or RS232), bus-load
// calculation interval and CAN baud rate; stored with the interface description.
class CConfigParamNesko
{
public:
    CConfigParamNesko() = default;
    virtual ~CConfigParamNesko();
    CConfigParamNesko(const CConfigParamNesko &) = default;
    CConfigParamNesko &operator=(const CConfigParamNesko &) = default;

    QString portName() const { return m_portName; }
    void setPortName(const QString &name) { m_portName = name; }
    EInterfaceConType ifConType() const { return m_ifConType; }
    void setIfConType(EInterfaceConType type) { m_ifConType = type; }
    quint32 busloadCalcTime() const { return m_busloadCalcTime; }
    void setBusloadCalcTime(quint32 ms) { m_busloadCalcTime = ms; }
    quint32 canBaudrate() const { return m_canBaudrate; }
    void setCanBaudrate(quint32 kbit) { m_canBaudrate = kbit; }

    // "COM=<port name>".
    QString buildPortId() const;
    bool ifConTypeStr(QString &text) const;
    static bool ifConTypeEnumToStr(EInterfaceConType type, QString &text);
    static bool ifConTypeStrToEnum(const QString &text, EInterfaceConType &type);

    // group/<unique name of info>/...; 0 or a common code. Loading changes nothing here
    // unless it returns 0.
    int saveSettings(const QString &group, const CCommonInfo &info) const;
    int loadSettings(const QString &group, CCommonInfo &info);

    static const char *const sIfConTypeArray[2];
    static const char *const keyNamePluginName;
    static const char *const keyNamePortName;
    static const char *const keyNameIfConType;
    static const char *const keyNameBusloadCalcTime;
    static const char *const keyNameCanBaudrate;
    static const unsigned int supportedBaudrate[6];

private:
    QString m_portName;
    EInterfaceConType m_ifConType = InterfaceConTypeUSB;
    quint32 m_busloadCalcTime = 800;
    quint32 m_canBaudrate = 100;
};

} // namespace quorvel::Carnit
