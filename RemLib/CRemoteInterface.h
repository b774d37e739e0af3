#pragma once

#include "RemLibTypes.h"

#include <QList>
#include <QString>

namespace quorvel::RemLib {

// One CAN or network interface as the modules present it, named by its unique name.
class HAVREL_EXPORT CRemoteInterface
{
public:
    CRemoteInterface() = default;

    // "IP=<address>:<port>:<protocol>"; protocol text "Invalid" outside 0 to 2.
    static QString buildIpPortStr(const QString &address, quint16 port,
                                  RemoteInterfaceProtocolType protocol);
    // "COM=<port>".
    static QString buildComPortStr(const QString &port);
    // "TCP", "UDP", "NA" with true; else "Invalid" and false.
    static bool protocolEnumToStr(RemoteInterfaceProtocolType protocol, QString &text);
    // Exact, case-sensitive; RIPT_Invalid and false for any other text.
    static bool protocolStrToEnum(const QString &text, RemoteInterfaceProtocolType &protocol);

    // The serial port behind "COM="; false (port untouched) for another port id.
    bool comPort(QString &port) const;
    // Address and port of an "IP=" port id with exactly three parts.
    bool ipAddress(QString &address, QString &port) const;
    // As above, with the protocol (RIPT_Invalid for an unknown text, still true).
    bool ipAddress(QString &address, QString &port, RemoteInterfaceProtocolType &protocol) const;

    // busType takes no part.
    bool operator==(const CRemoteInterface &other) const;
    bool operator!=(const CRemoteInterface &other) const { return !(*this == other); }

    RemoteInterfaceBusType busType = RIBT_None;
    int state = 0;
    QString description;
    QString firmwareVersion;
    QString interfaceId;
    QString portId;
    bool scannable = false;
    QString type;
    QString name;

private:
    // The parts behind "IP=", or an empty list for another port id.
    QStringList ipParts() const;
};

} // namespace quorvel::RemLib

Q_DECLARE_METATYPE(quorvel::RemLib::CRemoteInterface)
Q_DECLARE_METATYPE(QList<quorvel::RemLib::CRemoteInterface>)
