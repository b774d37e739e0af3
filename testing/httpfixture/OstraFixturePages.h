#pragma once

// The Ethernet-to-CAN box's three configuration pages as the box writes them (bodies only;
// kHeaders is the status line and headers a raw answer puts before them), with field values
// as parameters: for the page parser's suite and for a fake box on HttpFixtureServer.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace OstraFixturePages {

using Values = QMap<QString, QString>;

inline const QByteArray kHeaders = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n";

inline QString text(const QString &name, const QString &value)
{
    return QStringLiteral("<input type=\"text\" name=\"%1\" value=\"%2\" />\n").arg(name, value);
}

inline QString check(const QString &name, bool checked)
{
    return QStringLiteral("<input type=\"checkbox\" class=\"checkbox\" name=\"%1\" value=\"1\" %2/>\n")
        .arg(name, checked ? QStringLiteral("checked ") : QString());
}

// A radio group with the values 0 and 1 plus checkedValue when it is neither.
inline QString radio(const QString &name, const QString &checkedValue)
{
    QStringList values{ QStringLiteral("0"), QStringLiteral("1") };
    if (!values.contains(checkedValue))
        values << checkedValue;
    QString out;
    for (const QString &v : values) {
        out += QStringLiteral("<input type=\"radio\" class=\"checkbox\" name=\"%1\" value=\"%2\" %3/>\n")
                   .arg(name, v, v == checkedValue ? QStringLiteral("checked ") : QString());
    }
    return out;
}

inline QString select(const QString &name, const QStringList &options, const QString &selected)
{
    QString out = QStringLiteral("<select name=\"%1\">").arg(name);
    for (const QString &v : options) {
        out += QStringLiteral("<option value=\"%1\"%2>%1</option>")
                   .arg(v, v == selected ? QStringLiteral(" selected") : QString());
    }
    return out + QStringLiteral("</select>\n");
}

struct DeviceFields
{
    QString name = QStringLiteral("Ostra 1");
    QString mac = QStringLiteral("00:11:22:33:44:55");
    QString hardware = QStringLiteral("HW 2");
    QString software = QStringLiteral("1.4.0");
    QString errorStatus = QStringLiteral("OK");
};

// The device information page; a second, stale "errorStatus" follows the real one, as on
// the box.
inline QByteArray devicePage(const DeviceFields &f = {})
{
    return "<html><body><form>\n" + text("deviceName", f.name).toUtf8() + text("macAddress", f.mac).toUtf8()
           + text("hardwareVersion", f.hardware).toUtf8() + text("softwareVersion", f.software).toUtf8()
           + text("errorStatus", f.errorStatus).toUtf8() + "<p>status</p>\n" + text("errorStatus", "stale").toUtf8()
           + "</form></body></html>\n";
}

// The LAN page with defaults; v overrides a field's value by name ("extra": text added last).
inline QByteArray lanPage(const Values &v = {})
{
    const auto val = [&v](const QString &name, const QString &fallback) { return v.value(name, fallback); };
    QString page = QStringLiteral("<html><body><form>\n");
    page += text("ownHostname", val("ownHostname", "ostra-box"));
    page += text("ipAddress", val("ipAddress", "192.0.2.10"));
    page += text("networkMask", val("networkMask", "255.255.255.0"));
    page += text("gatewayAddress", val("gatewayAddress", "192.0.2.1"));
    page += check("DHCP", val("DHCP", "1") == "1");
    page += text("DNS1", val("DNS1", "192.0.2.53"));
    page += text("DNS2", val("DNS2", "198.51.100.53"));
    page += text("blockTime", val("blockTime", "250"));
    for (int n = 1; n <= 4; ++n) {
        const QString s = QString::number(n);
        QStringList modes{ "0", "85", "255" };
        const QString mode = val("automaticConnectionMode" + s, n == 2 ? "255" : "85");
        if (!modes.contains(mode))
            modes << mode;
        page += select("automaticConnectionMode" + s, modes, mode);
        page += radio("transportProtocol" + s, val("transportProtocol" + s, n % 2 ? "1" : "0"));
        page += text("portNumber" + s, val("portNumber" + s, QString::number(10000 + n)));
        page += text("remoteIPAddress" + s, val("remoteIPAddress" + s, "198.51.100." + s));
        page += text("remotePortNumber" + s, val("remotePortNumber" + s, QString::number(20000 + n)));
        page += text("connectionInactivityTimer" + s, val("connectionInactivityTimer" + s, QString::number(60 * n)));
    }
    page += v.value("extra");
    page += QStringLiteral("</form></body></html>\n");
    return page.toUtf8();
}

// The CAN page; CAN object 3's register fields carry the number 2, as on the box.
inline QByteArray canPage(const Values &v = {})
{
    const auto val = [&v](const QString &name, const QString &fallback) { return v.value(name, fallback); };
    QString page = QStringLiteral("<html><body><form>\n");
    const QString baud = val("CAN_Baud_Rate", "5");
    page += select("CAN_Baud_Rate", { "0", "1", "2", "3", "4", "5", "6", "7", "8" }, baud);
    page += check("canopenObjects", true);
    page += select("timestampMode", { "0", "1", "2", "3", "4" }, val("timestampMode", "3"));
    for (const char *kind : { "CAN_object_", "ETH_object_" }) {
        const QString p = QLatin1String(kind);
        for (int n = 1; n <= 7; ++n) {
            const QString s = QString::number(n);
            const QString r = (p == "CAN_object_" && n == 3) ? QStringLiteral("2") : s;
            const int base = (p == "CAN_object_" ? 0 : 100) + n;
            page += check(p + "enabled" + s, n % 2);
            page += radio(p + "canIDType" + s, n % 3 ? "1" : "0");
            page += text(p + "maskRegister" + r, val(p + "maskRegister" + s, "0x" + QString::number(base, 16)));
            page += text(p + "IDRegister" + r, val(p + "IDRegister" + s, QString::number(base * 2)));
            page += text(p + "inhibitTime" + r, val(p + "inhibitTime" + s, QString::number(base * 3)));
        }
    }
    page += QStringLiteral("</form></body></html>\n");
    return page.toUtf8();
}

} // namespace OstraFixturePages
