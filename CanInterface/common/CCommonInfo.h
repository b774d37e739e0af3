#pragma once

#include "carnit_global.h"

#include <QMetaType>
#include <QString>

class QSettings;

namespace quorvel::Carnit {

// Description of one CAN interface: which plug-in serves it, the box's identity and
// firmware, its port string, the scan flag, its type, unique name and connection state.
// Its settings part is shared by every plug-in (keys written by saveSettings).
class CARNIT_EXPORT CCommonInfo
{
public:
    enum EInterfaceConnectionState : quint32 { Unknown = 0, Connected = 1, Disconnected = 2 };
    // Transport of an IP port; Invalid is the result of a failed conversion from text.
    enum EProtocolType : quint32 { TCP = 0, UDP = 1, NA = 2, Invalid = 3 };

    CCommonInfo();
    CCommonInfo(const CCommonInfo &other);
    CCommonInfo &operator=(const CCommonInfo &other);
    ~CCommonInfo();

    bool operator==(const CCommonInfo &other) const;
    bool operator!=(const CCommonInfo &other) const { return !(*this == other); }

    QString pluginName() const { return m_pluginName; }
    void setPluginName(const QString &name) { m_pluginName = name; }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    QString uniqueName() const { return m_uniqueName; }
    void setUniqueName(const QString &name) { m_uniqueName = name; }
    EInterfaceConnectionState connectionState() const { return m_connectionState; }
    void setConnectionState(EInterfaceConnectionState state) { m_connectionState = state; }
    QString interfaceId() const { return m_interfaceId; }
    void setInterfaceId(const QString &id) { m_interfaceId = id; }
    QString firmwareVersion() const { return m_firmwareVersion; }
    void setFirmwareVersion(const QString &version) { m_firmwareVersion = version; }
    QString port() const { return m_port; }
    void setPort(const QString &port) { m_port = port; }
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    bool isScanable() const { return m_scanable; }
    void setScanable(bool scanable) { m_scanable = scanable; }

    // Port string "IP=<address>:<port>:<TCP|UDP|NA>" or "COM=<name>" (prefixes case-sensitive).
    bool isIpPort() const;
    bool isComPort() const;
    // On success fills address and port text; outputs untouched on failure.
    bool ipAddress(QString &address, QString &port) const;
    // Also the protocol; an unknown protocol text gives Invalid and still true.
    bool ipAddress(QString &address, QString &port, EProtocolType &protocol) const;
    // The text after "COM="; false with the output untouched for other port strings.
    bool comPort(QString &portName) const;

    static QString buildIpPortStr(const QString &address, unsigned short port,
                                  EProtocolType protocol);
    static QString buildComPortStr(const QString &portName);
    static bool protocolEnumToStr(EProtocolType protocol, QString &text);
    static bool protocolStrToEnum(const QString &text, EProtocolType &protocol);

    // Write or read the shared keys in the group the caller has opened; both return 0.
    // Neither touches the unique name (the group's name) nor the connection state;
    // loadSettings keeps the plug-in name.
    int saveSettings(QSettings &settings) const;
    int loadSettings(QSettings &settings);

private:
    bool splitIpPort(QStringList &parts) const;

    QString m_pluginName;
    QString m_description;
    QString m_uniqueName;
    EInterfaceConnectionState m_connectionState = Unknown;
    QString m_interfaceId;
    QString m_firmwareVersion;
    QString m_port;
    QString m_type;
    bool m_scanable = false;
};

// Root settings group of the interfaces; a null group text means this one.
CARNIT_EXPORT QString canInterfacesGroup(const QString &group);

} // namespace quorvel::Carnit

Q_DECLARE_METATYPE(quorvel::Carnit::CCommonInfo)
