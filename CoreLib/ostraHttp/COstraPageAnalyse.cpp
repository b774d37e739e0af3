// Text search over the Ostra pages' form markup and the three page readers.
#include "ostraHttp/COstraPageAnalyse.h"

#include <algorithm>
#include <initializer_list>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

namespace {

using Analyse = COstraPageAnalyse;

const QString valueKey = QStringLiteral("value=");
const QChar quote = QLatin1Char('"');

// The text between the first two double quotes; false when there are not two.
bool quoted(const QString &text, QString &out)
{
    const int first = text.indexOf(quote);
    const int second = first < 0 ? -1 : text.indexOf(quote, first + 1);
    if (second < 0) {
        return false;
    }
    out = text.mid(first + 1, second - first - 1);
    return true;
}

// The value of the selected option in a selection's value part.
bool selectedOption(const QString &part, QString &out)
{
    int pos = part.indexOf(valueKey);
    while (pos >= 0) {
        const int close = part.indexOf(QLatin1Char('>'), pos);
        if (close < 0) {
            return false;
        }
        const QString option = part.mid(pos, close - pos);
        if (option.contains(QLatin1String("selected"))) {
            return quoted(option, out);
        }
        pos = part.indexOf(valueKey, close);
    }
    return false;
}

// Reads fields of one page text and converts them.
class PageReader
{
public:
    explicit PageReader(const QByteArray &answer)
    {
        const int nul = answer.indexOf('\0');
        m_page = QString::fromUtf8(nul < 0 ? answer : answer.left(nul));
    }

    bool text(const QString &name, QString &out,
              Analyse::EWorkaroundDoublicates workaround = Analyse::NoWorkaround) const
    {
        QString value;
        if (!Analyse::getAttributeValue(m_page, name, Analyse::HtmlInputText, value, workaround)) {
            return false;
        }
        out = value;
        return true;
    }

    bool flag(const QString &name, bool &out) const
    {
        QString value;
        if (!Analyse::getAttributeValue(m_page, name, Analyse::HtmlInputCheckbox, value)) {
            return false;
        }
        out = value != QLatin1String("0");
        return true;
    }

    bool address(const QString &name, QHostAddress &out) const
    {
        QString value;
        QHostAddress parsed;
        if (!text(name, value) || !parsed.setAddress(value)) {
            return false;
        }
        out = parsed;
        return true;
    }

    // A decimal value of the given input type, accepted when in [0, max] or, with a list,
    // one of the listed values.
    template<typename T>
    bool decimal(const QString &name, Analyse::EHtmlInputType type, T &out, quint64 max,
                 std::initializer_list<quint32> allowed = {}) const
    {
        QString value;
        if (!Analyse::getAttributeValue(m_page, name, type, value)) {
            return false;
        }
        bool ok = false;
        const quint64 number = value.toULongLong(&ok, 10);
        if (!ok || number > max) {
            return false;
        }
        if (allowed.size() > 0
            && std::find(allowed.begin(), allowed.end(), quint32(number)) == allowed.end()) {
            return false;
        }
        out = T(number);
        return true;
    }

    // Hexadecimal after "0x", else decimal; 32 bits.
    bool register32(const QString &name, Analyse::EWorkaroundDoublicates workaround,
                    quint32 &out) const
    {
        QString value;
        if (!text(name, value, workaround)) {
            return false;
        }
        bool ok = false;
        const bool hex = value.startsWith(QLatin1String("0x"));
        const quint32 number = (hex ? value.mid(2) : value).toUInt(&ok, hex ? 16 : 10);
        if (!ok) {
            return false;
        }
        out = number;
        return true;
    }

    bool isEmpty() const { return m_page.isEmpty(); }

private:
    QString m_page;
};

QString numbered(const char *name, int number)
{
    return QLatin1String(name) + QString::number(number);
}

bool readConnection(const PageReader &r, int n, COstraLanConnection &c)
{
    quint32 protocol = 0;
    if (!r.decimal(numbered("transportProtocol", n), Analyse::HtmlInputRadio, protocol, 1)) {
        return false;
    }
    c.transportProtocol = protocol;
    return r.decimal(numbered("automaticConnectionMode", n), Analyse::HtmlInputSelect,
                     c.automaticConnectionMode, 255, {0, 85, 255})
           && r.decimal(numbered("portNumber", n), Analyse::HtmlInputText, c.portNumber, 65535)
           && r.text(numbered("remoteIPAddress", n), c.remoteIPAddress)
           && r.decimal(numbered("remotePortNumber", n), Analyse::HtmlInputText,
                        c.remotePortNumber, 65535)
           && r.decimal(numbered("connectionInactivityTimer", n), Analyse::HtmlInputText,
                        c.connectionInactivityTimer, 0xFFFFFFFFu);
}

// The page numbers CAN object 3's register fields with 2, so objects 2 and 3 share names.
bool readCanObject(const PageReader &r, const char *prefix, int n, COstraCanObject &o)
{
    const QString p = QLatin1String(prefix);
    int registerNumber = n;
    Analyse::EWorkaroundDoublicates workaround = Analyse::NoWorkaround;
    if (p == QLatin1String("CAN_object_") && (n == 2 || n == 3)) {
        registerNumber = 2;
        workaround = n == 2 ? Analyse::TakeFirst : Analyse::TakeSecond;
    }
    quint32 idType = 0;
    if (!r.flag(p + numbered("enabled", n), o.enabled)
        || !r.decimal(p + numbered("canIDType", n), Analyse::HtmlInputRadio, idType,
                      0xFFFFFFFFu)) {
        return false;
    }
    o.canIDType = idType != 0 ? 1 : 0;
    return r.register32(p + numbered("maskRegister", registerNumber), workaround, o.maskRegister)
           && r.register32(p + numbered("IDRegister", registerNumber), workaround, o.IDRegister)
           && r.register32(p + numbered("inhibitTime", registerNumber), workaround,
                           o.inhibitTime);
}

template<typename Record, size_t N, typename Read>
bool readRecords(std::array<Record, N> &records, Read read)
{
    for (size_t i = 0; i < N; ++i) {
        Record record = records[i];
        if (!read(int(i) + 1, record)) {
            return false;
        }
        records[i] = record;
    }
    return true;
}

} // namespace

COstraPageAnalyse::COstraPageAnalyse(QObject *parent)
    : QObject(parent)
{
}

COstraPageAnalyse::~COstraPageAnalyse() = default;

bool COstraPageAnalyse::getAttributeValue(const QString &page, const QString &name,
                                          EHtmlInputType type, QString &value,
                                          EWorkaroundDoublicates workaround)
{
    value.clear();
    const QString nameText = QLatin1String("name=\"") + name + quote;
    const QString checkboxPrefix = QStringLiteral("class=\"checkbox\" ");
    QString search;
    QString endText = QStringLiteral("/>");
    switch (type) {
    case HtmlInputText:
        search = nameText;
        break;
    case HtmlInputCheckbox:
    case HtmlInputRadio:
        search = checkboxPrefix + nameText;
        break;
    case HtmlInputSelect:
        search = QLatin1String("<select ") + nameText;
        endText = QStringLiteral("</select>");
        break;
    default:
        return false;
    }

    const bool duplicatesAllowed = type == HtmlInputText && workaround != NoWorkaround;
    if (type != HtmlInputRadio && !duplicatesAllowed && page.count(search) >= 2) {
        return false;
    }

    QString firstText;
    bool haveFirst = false;
    int from = 0;
    for (;;) {
        const int start = page.indexOf(search, from);
        if (start < 0) {
            break;
        }
        const int end = page.indexOf(endText, start + search.size());
        const int valuePos = page.indexOf(valueKey, start + search.size());
        if (end < 0 || valuePos < 0 || valuePos > end) {
            return false;
        }
        const QString part = page.mid(valuePos, end - valuePos);
        from = end + endText.size();
        switch (type) {
        case HtmlInputText: {
            QString text;
            if (!quoted(part, text)) {
                return false;
            }
            if (workaround != TakeSecond || haveFirst) {
                value = text;
                return true;
            }
            firstText = text;
            haveFirst = true;
            break;
        }
        case HtmlInputCheckbox:
            value = part.contains(QLatin1String("checked")) ? QStringLiteral("1")
                                                              : QStringLiteral("0");
            return true;
        case HtmlInputRadio:
            if (part.contains(QLatin1String("checked"))) {
                return quoted(part, value);
            }
            break;
        case HtmlInputSelect:
            return selectedOption(part, value);
        }
    }
    if (haveFirst) { // TakeSecond with a single occurrence
        value = firstText;
        return true;
    }
    return false;
}

bool COstraPageAnalyse::analyseDeviceInfoPage(const QByteArray &answer, COstraConfigDevInfo &out)
{
    const PageReader r(answer);
    return !r.isEmpty() && r.text(QStringLiteral("deviceName"), out.deviceName)
           && r.text(QStringLiteral("macAddress"), out.macAddress)
           && r.text(QStringLiteral("hardwareVersion"), out.hardwareVersion)
           && r.text(QStringLiteral("softwareVersion"), out.softwareVersion)
           && r.text(QStringLiteral("errorStatus"), out.errorStatus, TakeFirst);
}

bool COstraPageAnalyse::analyseLanParaAdvPage(const QByteArray &answer, COstraConfigLan &out)
{
    const PageReader r(answer);
    return !r.isEmpty() && r.text(QStringLiteral("ownHostname"), out.ownHostname)
           && r.address(QStringLiteral("ipAddress"), out.ipAddress)
           && r.address(QStringLiteral("networkMask"), out.networkMask)
           && r.address(QStringLiteral("gatewayAddress"), out.gatewayAddress)
           && r.flag(QStringLiteral("DHCP"), out.DHCP)
           && r.address(QStringLiteral("DNS1"), out.DNS1)
           && r.address(QStringLiteral("DNS2"), out.DNS2)
           && r.decimal(QStringLiteral("blockTime"), HtmlInputText, out.blockTime, 0xFFFFFFFFu)
           && readRecords(out.connections, [&r](int n, COstraLanConnection &c) {
                  return readConnection(r, n, c);
              });
}

bool COstraPageAnalyse::analyseCanParaAdvPage(const QByteArray &answer, COstraConfigCan &out)
{
    const PageReader r(answer);
    return !r.isEmpty()
           && r.decimal(QStringLiteral("CAN_Baud_Rate"), HtmlInputSelect, out.CAN_Baud_Rate, 7)
           && r.flag(QStringLiteral("canopenObjects"), out.canopenObjects)
           && r.decimal(QStringLiteral("timestampMode"), HtmlInputSelect, out.timestampMode, 3,
                        {0, 1, 3})
           && readRecords(out.canObjects, [&r](int n, COstraCanObject &o) {
                  return readCanObject(r, "CAN_object_", n, o);
              })
           && readRecords(out.ethObjects, [&r](int n, COstraCanObject &o) {
                  return readCanObject(r, "ETH_object_", n, o);
              });
}

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
