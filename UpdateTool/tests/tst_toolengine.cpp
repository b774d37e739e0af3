// The update engine in scripts: amplifiers' command pages in process on 127.0.0.x at a test
// port, TFTP and OCA events handed to the engine's slots, a scripted package transfer and a
// clock moved by hand. Each row is a script of steps and checks on what the engine said: its
// log lines, progress, failures, messages and end, the requests each page got, and the
// transfer's calls. Rows with interfaces of their own run in a network namespace of this
// program's own.
#include "AZemoPackageTransfer.h"
#include "CZemoUpdate.h"
#include "LxCmdResponder.h"
#include "TestNetNamespace.h"
#include "ToolTestSupport.h"

#include <QFileInfo>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QUdpSocket>
#include <QtTest>

#include <map>
#include <memory>

using namespace quorvel::TovanUpdate;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

bool g_privateNetwork = false;
QString g_whyShared;

// The transfer of the initial package as the script drives it; its calls become lines.
class ScriptedTransfer : public AZemoPackageTransfer
{
public:
    explicit ScriptedTransfer(QStringList &lines)
        : m_lines(lines)
    { }
    bool startUpdate(const QString &updateFile, QList<Device> &devices) override
    {
        QStringList pairs;
        for (const Device &device : qAsConst(devices)) {
            pairs << QStringLiteral("%1/%2").arg(device.first.toString()).arg(device.second);
        }
        m_lines << QStringLiteral("xfer start %1 %2")
                       .arg(QFileInfo(updateFile).fileName(), pairs.join(QLatin1Char(',')));
        return startResult;
    }
    void cancelUpdate() override { m_lines << QStringLiteral("xfer cancel"); }
    void onDeviceLost(const CRemId &remId) override
    {
        m_lines << QStringLiteral("xfer lost-device %1").arg(remId.toString());
    }
    void onConnectionLost(unsigned short sessionId) override
    {
        m_lines << QStringLiteral("xfer lost-connection %1").arg(sessionId);
    }
    bool startResult = true;

private:
    QStringList &m_lines;
};

struct Amp
{
    const char *name;
    const char *address;
    const char *remId;
    quint16 session;
};

const Amp Amps[] = {
    { "A", "127.0.0.11", "2.05", 11 },
    { "B", "127.0.0.12", "2.06", 12 },
    { "C", "127.0.0.13", "2.07", 13 },
};

const char *const LinkWarning =
    "The Ethernet link connections of some amplifiers participating in the update are not as "
    "required. For this update, only Ethernet link 1 (upper port on the Tovan) is allowed to be "
    "connected.\nPlease check your Ethernet connection topology.";

} // namespace

class TestToolEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void scripts_data();
    void scripts();
    void serverAddressEntry_data();
    void serverAddressEntry();

private:
    // One device of a script.
    struct Device
    {
        QString name;
        QString address;
        CRemId remId;
        quint16 session = 0;
        quint32 interfaceIndex = 0;
        std::unique_ptr<LxCmdResponder> page;
    };

    void makeEngine(bool withImageFolder);
    Device &device(const QString &name);
    bool addDevice(const QStringList &words);
    QString named(QString text) const;
    void record(const QString &line) { m_lines << named(line); }
    // Runs one step; false with the reason on a failed check.
    bool step(const QString &line, QString *why);
    bool expect(const QString &line, bool ordered, QString *why);
    bool emitTftp(const QStringList &words);
    bool emitOca(const QStringList &words);
    bool emitTransfer(const QStringList &words);
    bool netCommand(const QStringList &words, QString *why);
    // The rest of the lines "<kind> <name> ...", in order.
    QStringList linesOf(const QString &kind, const QString &name) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CZemoUpdate> m_engine;
    ScriptedTransfer *m_transfer = nullptr;
    std::map<QString, Device> m_devices;
    QList<QString> m_order; // the records, in the order given
    QStringList m_lines;
    QList<bool> m_consumed;
    int m_lastMatch = -1;
    qint64 m_now = 0;
    quint16 m_httpPort = 0;
    quint16 m_tftpPort = 0;
    QStringList m_interfaces;
    QStringList m_loAddresses;
};

void TestToolEngine::initTestCase()
{
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress(QStringLiteral("127.0.0.11")), 0));
    m_httpPort = probe.serverPort();
    QUdpSocket udp;
    QVERIFY(udp.bind(QHostAddress::LocalHost, 0));
    m_tftpPort = udp.localPort();
}

void TestToolEngine::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(ToolTest::writeFirmwareFolder(m_dir->path()));
    m_lines.clear();
    m_consumed.clear();
    m_lastMatch = -1;
    m_now = 1000000;
    makeEngine(true);
}

void TestToolEngine::cleanup()
{
    m_engine.reset();
    m_devices.clear();
    m_order.clear();
    for (const QString &name : qAsConst(m_interfaces)) {
        TestNetNamespace::ip({ "link", "del", name });
    }
    for (const QString &address : qAsConst(m_loAddresses)) {
        TestNetNamespace::ip({ "addr", "del", address + QStringLiteral("/32"), "dev", "lo" });
    }
    m_interfaces.clear();
    m_loAddresses.clear();
    if (QTest::currentTestFailed()) {
        qInfo().noquote() << "lines:\n  " + m_lines.join(QStringLiteral("\n  "));
    }
}

void TestToolEngine::makeEngine(bool withImageFolder)
{
    m_engine.reset();
    m_engine = std::make_unique<CZemoUpdate>();
    auto transfer = std::make_unique<ScriptedTransfer>(m_lines);
    m_transfer = transfer.get();
    m_engine->setPackageTransfer(std::move(transfer));
    m_engine->setClock([this] { return m_now; });
    m_engine->setHttpPort(m_httpPort);
    m_engine->setTftpServerPort(m_tftpPort);
    m_engine->setFwPackageDir(QDir(m_dir->filePath(QStringLiteral("Tovan_ReInit"))));
    if (withImageFolder) {
        m_engine->setTftpServerWorkingDir(QDir(m_dir->filePath(QStringLiteral("TFTP_Images"))));
    }
    static const QRegularExpression date(
        QStringLiteral("\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    connect(m_engine.get(), &CZemoUpdate::updateLoggingInfo, this, [this](const QString &text) {
        record(QStringLiteral("log ") + QString(text).replace(date, QStringLiteral("<date>")));
    });
    connect(m_engine.get(), &CZemoUpdate::updateProgress, this,
            [this](const QString &ip, int progress) {
                record(QStringLiteral("progress %1 %2").arg(ip).arg(progress));
            });
    connect(m_engine.get(), &CZemoUpdate::updateFailedForDevice, this,
            [this](const QString &ip) { record(QStringLiteral("failed ") + ip); });
    connect(m_engine.get(), &CZemoUpdate::finished, this,
            [this](const QList<QString> &good, const QList<QString> &bad) {
                record(QStringLiteral("finished [%1] [%2]")
                           .arg(QStringList(good).join(','), QStringList(bad).join(',')));
            });
    connect(m_engine.get(), &CZemoUpdate::displayMessage, this,
            [this](int type, const QString &title, const QString &text) {
                record(QStringLiteral("message %1|%2|%3").arg(type).arg(title, text));
            });
}

QString TestToolEngine::named(QString text) const
{
    for (const auto &entry : m_devices) {
        text.replace(QRegularExpression(QStringLiteral("(?<![\\d.])%1(?![\\d])")
                                            .arg(QRegularExpression::escape(entry.second.address))),
                     entry.first);
    }
    return text;
}

TestToolEngine::Device &TestToolEngine::device(const QString &name)
{
    return m_devices[name];
}

// "<name>[:remid=<id>][:nosession]" for the amplifiers A, B, C on loopback, or
// "<name>@<address>@<interface>" for one on an interface of the script's own.
bool TestToolEngine::addDevice(const QStringList &words)
{
    for (const QString &word : words) {
        const QStringList parts = word.split(QLatin1Char(':'));
        const QStringList where = parts.first().split(QLatin1Char('@'));
        const QString name = where.first();
        Device entry;
        entry.name = name;
        for (const Amp &amp : Amps) {
            if (name == QLatin1String(amp.name)) {
                entry.address = QString::fromLatin1(amp.address);
                entry.remId = CRemId(QString::fromLatin1(amp.remId));
                entry.session = amp.session;
                entry.interfaceIndex = quint32(QNetworkInterface::interfaceFromName("lo").index());
            }
        }
        if (where.size() == 3) {
            entry.address = where.at(1);
            entry.remId = CRemId(2, quint8(10 + m_devices.size()));
            entry.session = quint16(20 + m_devices.size());
            entry.interfaceIndex =
                quint32(QNetworkInterface::interfaceFromName(where.at(2)).index());
        }
        for (const QString &option : parts.mid(1)) {
            if (option.startsWith(QLatin1String("remid="))) {
                entry.remId = CRemId(option.mid(6));
            } else if (option == QLatin1String("nosession")) {
                entry.session = 0;
            }
        }
        if (entry.address.isEmpty()) {
            return false;
        }
        if (!m_devices.count(name)) {
            entry.page = std::make_unique<LxCmdResponder>();
            if (!entry.page->listen(QHostAddress(entry.address), m_httpPort)) {
                return false;
            }
            connect(entry.page.get(), &LxCmdResponder::requestReceived, this,
                    [this, name](const QString &line) {
                        record(QStringLiteral("http %1 %2").arg(name, line.section(' ', 1, 1)));
                    });
            m_devices[name] = std::move(entry);
        } else {
            m_devices[name].remId = entry.remId;
            m_devices[name].session = entry.session;
        }
        m_order.append(name);
    }
    return true;
}

QStringList TestToolEngine::linesOf(const QString &kind, const QString &name) const
{
    QStringList values;
    const QString prefix = QStringLiteral("%1 %2 ").arg(kind, name);
    for (const QString &line : m_lines) {
        if (line.startsWith(prefix)) {
            values << line.mid(prefix.size());
        }
    }
    return values;
}

bool TestToolEngine::expect(const QString &line, bool ordered, QString *why)
{
    const auto find = [&] {
        while (m_consumed.size() < m_lines.size()) {
            m_consumed << false;
        }
        for (int i = ordered ? m_lastMatch + 1 : 0; i < m_lines.size(); ++i) {
            if (!m_consumed.at(i) && m_lines.at(i) == line) {
                return i;
            }
        }
        return -1;
    };
    int found = -1;
    if (!QTest::qWaitFor([&] { return (found = find()) >= 0; }, 5000)) {
        *why = QStringLiteral("no line \"%1\"%2").arg(line, ordered ? " after the last" : "");
        return false;
    }
    m_consumed[found] = true;
    m_lastMatch = found;
    return true;
}

bool TestToolEngine::emitTftp(const QStringList &words)
{
    // tftp get|end|progress|put|putend <name> <file|percent> [0|1]
    const QString kind = words.value(1);
    const QString ip =
        m_devices.count(words.value(2)) ? device(words.value(2)).address : words.value(2);
    CZemoUpdate *engine = m_engine.get();
    if (kind == QLatin1String("get")) {
        return QMetaObject::invokeMethod(engine, "on_tftpServer_getRequestFromClient",
                                         Q_ARG(QString, ip), Q_ARG(QString, words.value(3)));
    }
    if (kind == QLatin1String("end")) {
        return QMetaObject::invokeMethod(engine, "on_tftpServer_getRequestFromClientFinished",
                                         Q_ARG(QString, ip), Q_ARG(QString, words.value(3)),
                                         Q_ARG(bool, words.value(4) == QLatin1String("1")));
    }
    if (kind == QLatin1String("progress")) {
        return QMetaObject::invokeMethod(engine, "on_tftpServer_progressInfo", Q_ARG(QString, ip),
                                         Q_ARG(int, words.value(3).toInt()));
    }
    if (kind == QLatin1String("put")) {
        return QMetaObject::invokeMethod(engine, "on_tftpServer_putRequestFromClient",
                                         Q_ARG(QString, ip), Q_ARG(QString, words.value(3)));
    }
    return false;
}

bool TestToolEngine::emitOca(const QStringList &words)
{
    // oca up <name> <remid> <session> | oca lost <name> <session> | oca gone <name>
    const QString kind = words.value(1);
    const QString ip =
        m_devices.count(words.value(2)) ? device(words.value(2)).address : words.value(2);
    if (kind == QLatin1String("up")) {
        m_engine->onOcaConnectionEstablished(
            ip, CRemId(words.value(3)), ushort(words.value(4).toUInt()), CDeviceGuid(0xA7000407u));
    } else if (kind == QLatin1String("lost")) {
        m_engine->onOcaConnectionLost(ip, ushort(words.value(3).toUInt()));
    } else if (kind == QLatin1String("gone")) {
        m_engine->onOcaServiceLost(ip);
    } else {
        return false;
    }
    return true;
}

bool TestToolEngine::emitTransfer(const QStringList &words)
{
    // xfer delivered <name> | xfer finished ok:<names> failed:<names> | xfer refuse
    const QString kind = words.value(1);
    const auto remIds = [this](const QString &list) {
        QList<CRemId> ids;
        for (const QString &name :
             list.section(QLatin1Char(':'), 1).split(',', Qt::SkipEmptyParts)) {
            ids << device(name).remId;
        }
        return ids;
    };
    if (kind == QLatin1String("delivered")) {
        emit m_transfer->firmwareUpdateTransferFinishedForDevice(device(words.value(2)).remId);
    } else if (kind == QLatin1String("finished")) {
        emit m_transfer->firmwareUpdateFinished(remIds(words.value(2)), remIds(words.value(3)));
    } else if (kind == QLatin1String("refuse")) {
        m_transfer->startResult = false;
    } else {
        return false;
    }
    return true;
}

bool TestToolEngine::netCommand(const QStringList &words, QString *why)
{
    // net <interface> <address/prefix>: a veth interface (its peer up) with the address.
    if (!g_privateNetwork) {
        *why = QStringLiteral("SKIP ") + g_whyShared;
        return false;
    }
    const QString name = words.value(1);
    QString error;
    if (!m_interfaces.contains(name)) {
        if (!TestNetNamespace::ip(
                { "link", "add", name, "type", "veth", "peer", "name", name + QStringLiteral("p") },
                &error) ||
            !TestNetNamespace::ip({ "link", "set", name + QStringLiteral("p"), "up" }, &error) ||
            !TestNetNamespace::ip({ "link", "set", name, "up" }, &error)) {
            *why = error;
            return false;
        }
        m_interfaces << name;
    }
    if (!TestNetNamespace::ip({ "addr", "add", words.value(2), "dev", name }, &error)) {
        *why = error;
        return false;
    }
    return true;
}

bool TestToolEngine::step(const QString &line, QString *why)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String(">") || verb == QLatin1String(">>")) {
        return expect(rest, verb.size() == 2, why);
    }
    if (verb == QLatin1String("none")) {
        const QStringList found = m_lines.filter(rest);
        *why = found.isEmpty() ? QString() : QStringLiteral("unexpected: ") + found.first();
        return found.isEmpty();
    }
    if (verb == QLatin1String("count")) {
        // Waits for that many lines with the text, then wants no more.
        const int wanted = words.value(1).toInt();
        const QString text = line.section(QLatin1Char(' '), 2);
        const bool reached =
            QTest::qWaitFor([&] { return m_lines.filter(text).size() >= wanted; }, 5000);
        const int seen = m_lines.filter(text).size();
        Q_UNUSED(reached)
        *why = QStringLiteral("%1 lines, not %2").arg(seen).arg(wanted);
        return seen == wanted;
    }
    if (verb == QLatin1String("progress") || verb == QLatin1String("requests")) {
        const QString name = words.value(1);
        const QStringList seen =
            linesOf(verb == QLatin1String("progress") ? verb : QStringLiteral("http"), name);
        const QStringList wanted = verb == QLatin1String("progress")
            ? words.mid(2)
            : line.section(QLatin1Char(' '), 2).split(QStringLiteral(" | "), Qt::SkipEmptyParts);
        *why = QStringLiteral("%1 of %2: %3").arg(verb, name, seen.join(QLatin1Char(' ')));
        return seen == wanted;
    }
    if (verb == QLatin1String("devices")) {
        *why = QStringLiteral("bad devices");
        return addDevice(words.mid(1));
    }
    if (verb == QLatin1String("net")) {
        return netCommand(words, why);
    }
    if (verb == QLatin1String("links")) {
        device(words.value(1)).page->setLinks(words.value(2).toUInt(), words.value(3).toUInt());
        return true;
    }
    if (verb == QLatin1String("reply")) {
        // reply <name> <key> <status>|hang|delay:<ms>|body:<text, \0 a zero byte>
        LxCmdResponder::Reply reply;
        const QString how = words.value(3);
        if (how == QLatin1String("hang")) {
            reply.hang = true;
        } else if (how.startsWith(QLatin1String("delay:"))) {
            reply.delayMs = how.mid(6).toInt();
        } else if (how.startsWith(QLatin1String("body:"))) {
            reply.ownBody = true;
            reply.body = how.mid(5).toLatin1().replace("\\0", QByteArray(1, '\0'));
        } else {
            reply.status = how.toInt();
        }
        device(words.value(1)).page->setReply(words.value(2), reply);
        return true;
    }
    if (verb == QLatin1String("start")) {
        QList<CZemoUpdateDevice *> records;
        for (const QString &name : qAsConst(m_order)) {
            const Device &entry = device(name);
            records << new CZemoUpdateDevice(entry.remId, entry.address, 65000, entry.session,
                                             entry.interfaceIndex, CDeviceGuid(0xA7000307u));
        }
        m_engine->startUpdate(records);
        return true;
    }
    if (verb == QLatin1String("clock")) {
        m_now += words.value(1).toLongLong();
        return true;
    }
    if (verb == QLatin1String("tick")) {
        return QMetaObject::invokeMethod(m_engine.get(), "on_checkTimeout");
    }
    if (verb == QLatin1String("wait")) {
        QTest::qWait(words.value(1).toInt());
        return true;
    }
    if (verb == QLatin1String("tftp")) {
        return emitTftp(words);
    }
    if (verb == QLatin1String("oca")) {
        return emitOca(words);
    }
    if (verb == QLatin1String("xfer")) {
        return emitTransfer(words);
    }
    if (verb == QLatin1String("cancel")) {
        m_engine->cancelUpdate();
        return true;
    }
    if (verb == QLatin1String("tftponly")) {
        record(QStringLiteral("tftponly %1").arg(m_engine->startTftpModeOnly()));
        return true;
    }
    if (verb == QLatin1String("destroy")) {
        m_engine.reset();
        // The servers have ended with their thread: the port is free again.
        QUdpSocket socket;
        *why = QStringLiteral("the TFTP port is still taken");
        return socket.bind(QHostAddress::LocalHost, m_tftpPort);
    }
    if (verb == QLatin1String("setdir")) {
        const QDir dir(m_dir->path());
        const bool result = words.value(1) == QLatin1String("tftp")
            ? m_engine->setTftpServerWorkingDir(dir)
            : m_engine->setFwPackageDir(dir);
        record(QStringLiteral("setdir %1").arg(result));
        return true;
    }
    if (verb == QLatin1String("tftpdir")) {
        // unset: an engine that was never given one; missing: one that does not exist.
        makeEngine(false);
        if (words.value(1) == QLatin1String("missing")) {
            m_engine->setTftpServerWorkingDir(QDir(m_dir->filePath(QStringLiteral("none"))));
        }
        return true;
    }
    if (verb == QLatin1String("fwdir")) {
        // none: no ".update" file; two: a second one beside it.
        const QString folder = m_dir->filePath(QStringLiteral("Tovan_ReInit"));
        if (words.value(1) == QLatin1String("none")) {
            return QFile::remove(folder + QStringLiteral("/a.update"));
        }
        return QFile::copy(folder + QStringLiteral("/a.update"),
                           folder + QStringLiteral("/b.update"));
    }
    *why = QStringLiteral("unknown step");
    return false;
}

// Rows: the steps, one a line. The amplifiers A, B, C are 127.0.0.11 to .13 with the remote ids
// 2.05 to 2.07 and the sessions 11 to 13; lines name them by letter.
void TestToolEngine::scripts_data()
{
    QTest::addColumn<QStringList>("script");
    const QString link1 =
        QStringLiteral("/lxcmd.cgi?dest=core&cmd=objget%20Status_EthernetLinkStatus1");
    const QString link2 =
        QStringLiteral("/lxcmd.cgi?dest=core&cmd=objget%20Status_EthernetLinkStatus2");
    const QString server = QStringLiteral("/lxcmd.cgi?dest=core&cmd=SETALTSERVERIP%20");
    const QString remIdSet = QStringLiteral("/lxcmd.cgi?dest=core&cmd=REMIDSET%20");
    // Up to the package delivered to A (and B): the engine in its last step.
    const QStringList toImages { "start", "> xfer start a.update 2.05/11", "xfer delivered A",
                                 "xfer finished ok:A failed:" };
    const QStringList fetchA {
        "tftp get A /uImage_initramfs",
        "tftp end A /uImage_initramfs 1",
        "tftp get A /uImage",
        "tftp end A /uImage 1",
        "tftp get A /quorvel.tovan.reinit.update",
        "tftp end A /quorvel.tovan.reinit.update 1",
        "> log Device A new state 'WaitOcaReconnect'",
    };
    const auto row = [](const char *name, const QStringList &script) {
        QTest::newRow(name) << script;
    };

    row("two devices updated",
        QStringList { "devices A B", "start", "> log ###### Update started on <date>",
                      "> log TFTP server started successfully on 127.0.0.1.",
                      "> log Get eth link 1 status for A",
                      "> log Device B: Get link state 2 request finished",
                      "> log Set server IP 127.0.0.1 for host A",
                      "> log Device A: Set server IP request finished",
                      "> xfer start a.update 2.05/11,2.06/12", "xfer delivered A",
                      "xfer delivered B", "xfer finished ok:A,B failed:", "oca lost A 11",
                      "> log Device A OCA connection lost [expected]. Wait for TFTP requests.",
                      "tftp get A /uImage_initramfs",
                      "> log Device A new state 'UImageInitRamFsTransferInProgress'",
                      "tftp progress A 50", "tftp progress A 100" } +
            fetchA.mid(1) +
            QStringList { "tftp get B /uImage_initramfs", "tftp end B /uImage_initramfs 1",
                          "tftp get B /uImage", "tftp end B /uImage 1",
                          "tftp get B /quorvel.tovan.reinit.update",
                          "tftp end B /quorvel.tovan.reinit.update 1", "oca up A 2.05 21",
                          "> log Device A OCA connection re-established. GUID a7000407",
                          "> log Device A remId = 2.05 already correct. No need to restore it.",
                          "oca up B 2.06 22", "tick", "> log All devices processed!",
                          ">> log ###### Update finished on <date>", ">> finished [A,B] []",
                          "progress A 1 3 6 9 15 32 50 50 65 100",
                          "progress B 1 3 6 9 15 50 65 100",
                          "requests A " + link1 + " | " + link2 + " | " + server + "127.0.0.1",
                          "requests B " + link1 + " | " + link2 + " | " + server + "127.0.0.1",
                          "none failed" });
    row("link answers read up to a zero byte; an empty one fails",
        { "devices A B", "reply A Status_EthernetLinkStatus1 body:2\\0junk",
          "reply B Status_EthernetLinkStatus1 body:", "start",
          "> log Device B Failed to convert answer for link 1 state", "> failed B",
          "> xfer start a.update 2.05/11", "requests B " + link1, "none Link 1:" });
    row("an HTTP error fails one device, the other goes on",
        { "devices A B", "reply A Status_EthernetLinkStatus1 404", "start", "> failed A",
          "> log Device A (state=GetEthLinkState1) request finished failed, error=203",
          "> xfer start a.update 2.06/12", "requests A " + link1,
          "requests B " + link1 + " | " + link2 + " | " + server + "127.0.0.1" });
    row("link 2 up: warning, no package",
        { "devices A B", "links B 2 2", "start",
          "> log Device B, wrong Eth Link state: Link 1: 100MBit/s, Link 2: 100MBit/s",
          QStringLiteral("> message 2|Warning|") + LinkWarning, ">> finished [] [A,B]",
          "none xfer start", "none Device A, wrong" });
    row("both links off",
        { "devices A", "links A 0 0", "start",
          "> log Device A, wrong Eth Link state: Link 1: off, Link 2: off", "> finished [] [A]" });
    row("empty list",
        { "start", "> log ###### Update started on <date>",
          "> log Start TFTP servers: empty address list!", "wait 50", "none finished" });
    row("image folder never set",
        { "tftpdir unset", "devices A", "start",
          "> log Start TFTP servers: TFTP server working dir does not exist!", "wait 200",
          "none http", "none finished", "none failed" });
    row("image folder missing",
        { "tftpdir missing", "devices A", "start",
          "> log Start TFTP servers: TFTP server working dir does not exist!", "wait 200",
          "none http", "none finished" });
    row("time-out at the limit; a hung request fails only its device",
        { "devices A B", "reply A Status_EthernetLinkStatus1 hang", "start",
          "> log Device B: Get link state 1 request finished", "clock 180000", "tick",
          "none TIMEOUT", "clock 1", "tick", "> log Device A State 'GetEthLinkState1' TIMEOUT !",
          "> failed A", "> log Get eth link 2 status for B", "none Get eth link 2 status for A",
          "> xfer start a.update 2.06/12", "none Device B State" });
    row("reads by state and file",
        QStringList { "devices A" } + toImages +
            QStringList { "tftp get A /uImage",
                          "> log Device A State 'WaitForUImageInitRamFs': unexpected GET request "
                          "for file '/uImage'",
                          "tftp progress A 10",
                          "> log A got a progress info from TFTP server which is not expected in "
                          "device state WaitForUImageInitRamFs",
                          "tftp end A /uImage 1",
                          "> log Device A State 'WaitForUImageInitRamFs': unexpected GET finished "
                          "for file '/uImage', success = 1",
                          "tftp put A uImage",
                          "> log Device A State WaitForUImageInitRamFs: unexpected PUT request for "
                          "file 'uImage'",
                          "tftp get A /uImage_initramfs",
                          "tftp get A /uImage_initramfs",
                          "> log Device A State 'UImageInitRamFsTransferInProgress': another GET "
                          "request for file '/uImage_initramfs', probably a re-try.",
                          "tftp get A /uImage",
                          "count 1 unexpected GET request for file '/uImage'",
                          "tftp end A /uImage 0",
                          "> log Device A State 'UImageInitRamFsTransferInProgress': unexpected "
                          "GET finished for file '/uImage', success = 0",
                          "clock 170000",
                          "tftp end A /uImage_initramfs 0",
                          "> log Device A State 'UImageInitRamFsTransferInProgress': GET failed "
                          "for file '/uImage_initramfs'",
                          ">> log Device A new state 'WaitForUImageInitRamFs'",
                          "clock 170000",
                          "tick",
                          "none TIMEOUT",
                          "tftp get A /uImage_initramfs",
                          "progress A 1 3 6 9 15 15",
                          "tftp end A /uImage_initramfs 1",
                          "> log Device A new state 'WaitForUImage'",
                          "tftp get A /uImage",
                          "tftp end A /uImage 0",
                          ">> log Device A new state 'WaitForUImage'",
                          "tftp get A /uImage",
                          "progress A 1 3 6 9 15 15 50 50" });
    row("back with its old remote id",
        QStringList { "devices A" } + toImages + fetchA +
            QStringList { "oca up A 2.05 21", "> progress A 100", "tick", "> finished [A] []",
                          "none REMIDSET" });
    // The old record's remote id, but its connect failed (the device still rebooting): the
    // device waits on, and its real return gets its remote id back.
    row("a failed connect is no return",
        QStringList { "devices A" } + toImages + fetchA +
            QStringList { "oca up A 2.05 0", "tick", "none progress A 100", "none already correct",
                          "oca up A 2.20 21", "> http A " + remIdSet + "2.05", "none finished [" });
    row("back with another remote id",
        QStringList { "devices A" } + toImages + fetchA +
            QStringList {
                "oca up A 2.20 21", "> http A " + remIdSet + "2.05",
                "> log Device A: Set RemId 2.05", "> log Device A: Restore RemId request finished",
                "oca up A 2.05 22",
                "> log Device A OCA connection established, RemId 2.05 successfully restored",
                "progress A 1 3 6 9 15 50 65 97 98 100", "tick", "> finished [A] []" });
    row("another remote id again before the answer",
        QStringList { "devices A", "reply A REMIDSET hang" } + toImages + fetchA +
            QStringList { "oca up A 2.20 21", "> http A " + remIdSet + "2.05", "clock 100000",
                          "oca up A 2.20 22",
                          "> log Device A OCA connection established, current RemId =2.20, repeat "
                          "restore RemId 2.05",
                          "count 2 http A " + remIdSet, "clock 170000", "tick", "none TIMEOUT",
                          "clock 10001", "tick", "> log Device A State 'RestoreRemId' TIMEOUT !",
                          "> failed A", "tick", "> finished [] [A]" });
    row("a wrong remote id after the answer",
        QStringList { "devices A" } + toImages + fetchA +
            QStringList {
                "oca up A 2.20 21", "> log Device A: Restore RemId request finished",
                "oca up A 2.21 22",
                "> log Device A OCA connection established, RemId expected 2.05, RemId found: 2.21",
                "clock 90000", "tick", "none TIMEOUT", "clock 1", "tick",
                "> log Device A State 'WaitOcaConnectedWithRestoredRemId' TIMEOUT !", "tick",
                "> log All devices processed!", "> finished [] [A]" });
    row("cancel while fetching",
        { "devices A B", "start", "> xfer start a.update 2.05/11,2.06/12", "xfer delivered A",
          "xfer delivered B", "xfer finished ok:A,B failed:", "tftp get A /uImage_initramfs",
          "cancel", "> xfer cancel", "> finished [] [A,B]", "cancel", "wait 50",
          "count 1 finished [", "none failed" });
    row("destroyed while active",
        QStringList { "devices A" } + toImages +
            QStringList { "destroy", "count 1 finished [] [A]" });
    row("events while idle, for others and after the transfer change nothing",
        QStringList { "devices A", "oca up A 2.05 21", "oca lost A 11",
                      "tftp get A /uImage_initramfs", "tick" } +
            toImages +
            QStringList { "oca gone A", "oca lost 127.0.0.99 5", "oca up 127.0.0.99 2.05 5",
                          "tftp get 127.0.0.99 /uImage_initramfs", "wait 20", "none xfer lost",
                          "none 127.0.0.99", "progress A 1 3 6 9" });
    row("losses during the transfer go to it",
        { "devices A B", "start", "> xfer start a.update 2.05/11,2.06/12", "oca lost A 11",
          "> xfer lost-connection 11", "oca gone B", "> xfer lost-device 2.06" });
    row("a transfer that does not start ends the update",
        { "devices A", "xfer refuse", "start", "> xfer start a.update 2.05/11",
          "> finished [] [A]" });
    row("a device without a session stays out of the transfer",
        { "devices A B:nosession", "start", "> xfer start a.update 2.05/11", "clock 180001", "tick",
          "> log Device B State 'SetTftpServerAddr' TIMEOUT !", "none Device A State" });
    row("the later of two records counts",
        { "devices A A:remid=2.30", "start", "> xfer start a.update 2.30/11" });
    row("no package file",
        { "devices A", "fwdir none", "start",
          "> log Update firmware package contains no '.update' file!", "> finished [] [A]",
          "none xfer start" });
    row("two package files",
        { "devices A", "fwdir two", "start",
          "> log Update firmware package contains more than one '.update' file!",
          "> finished [] [A]" });
    row("folders kept while active",
        { "devices A", "start", "> log Get eth link 1 status for A", "setdir tftp",
          "> log Trying to set the TFTP server working dir while update is active!", "> setdir 0",
          "setdir fw", "> log Trying to set the firmware packet dir while update is active!",
          "> setdir 0", "cancel", "setdir fw", "> setdir 1" });
    row("TFTP only",
        { "tftponly", "> log TFTP server started successfully on 127.0.0.1.", "> tftponly 1",
          "cancel", "> finished [] []" });
    row("one subnet, one server",
        { "net v1 10.1.0.1/24", "devices D@10.1.0.5@v1 E@10.1.0.6@v1", "start",
          "> log TFTP server started successfully on 10.1.0.1.", "> http D " + server + "10.1.0.1",
          "> http E " + server + "10.1.0.1", "count 1 TFTP server started" });
    row("two interfaces, two servers",
        { "net v1 10.1.0.1/24", "net v2 10.2.0.1/24", "devices D@10.1.0.5@v1 E@10.2.0.5@v2",
          "start", "> log TFTP server started successfully on 10.1.0.1.",
          "> log TFTP server started successfully on 10.2.0.1.", "> http D " + server + "10.1.0.1",
          "> http E " + server + "10.2.0.1" });
    row("no matching entry: an empty server address",
        { "net v1 10.1.0.1/24", "devices D@10.3.0.5@v1 E@10.1.0.5@v1", "start",
          "> log Determine server address for device D, ifIndex <v1>: could not find matching "
          "network address!",
          "> http D " + server, "> http E " + server + "10.1.0.1" });
}

void TestToolEngine::scripts()
{
    QFETCH(QStringList, script);
    for (const QString &line : qAsConst(script)) {
        QString why;
        QString resolved = line;
        for (const QString &name : qAsConst(m_interfaces)) {
            resolved.replace(QStringLiteral("<%1>").arg(name),
                             QString::number(QNetworkInterface::interfaceFromName(name).index()));
        }
        if (line.startsWith(QLatin1String("devices "))) {
            // Addresses of a script's own interfaces are reached over loopback.
            for (const QString &word : line.split(' ').mid(1)) {
                const QStringList where = word.split('@');
                if (where.size() == 3 && g_privateNetwork) {
                    QVERIFY(
                        TestNetNamespace::ip({ "addr", "add", where.at(1) + "/32", "dev", "lo" }));
                    m_loAddresses << where.at(1);
                }
            }
        }
        if (!step(resolved, &why)) {
            if (why.startsWith(QLatin1String("SKIP "))) {
                QSKIP(qPrintable(why.mid(5)));
            }
            QFAIL(qPrintable(QStringLiteral("step \"%1\": %2").arg(line, why)));
        }
    }
}

// The entry a device is told to use: the first IPv4 entry whose subnet holds it.
void TestToolEngine::serverAddressEntry_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("entries"); // address/netmask
    QTest::addColumn<QString>("chosen"); // empty: none
    QTest::newRow("IPv6 first, then the IPv4 entry")
        << "10.1.0.5" << QStringList { "fd00::1/ffff:ffff:ffff:ffff::", "10.1.0.1/255.255.255.0" }
        << "10.1.0.1";
    QTest::newRow("another subnet first")
        << "10.1.0.5" << QStringList { "10.2.0.1/255.255.255.0", "10.1.0.1/255.255.0.0" }
        << "10.1.0.1";
    QTest::newRow("the first of two matching")
        << "192.0.2.11" << QStringList { "192.0.2.1/255.255.255.0", "192.0.2.11/255.255.255.0" }
        << "192.0.2.1";
    QTest::newRow("none") << "10.3.0.5" << QStringList { "10.1.0.1/255.255.255.0" } << QString();
}

void TestToolEngine::serverAddressEntry()
{
    QFETCH(QString, device);
    QFETCH(QStringList, entries);
    QFETCH(QString, chosen);
    QList<QNetworkAddressEntry> list;
    for (const QString &text : entries) {
        QNetworkAddressEntry entry;
        entry.setIp(QHostAddress(text.section('/', 0, 0)));
        entry.setNetmask(QHostAddress(text.section('/', 1)));
        list << entry;
    }
    QNetworkAddressEntry found;
    QCOMPARE(CZemoUpdate::serverAddressEntry(QHostAddress(device), list, &found),
             !chosen.isEmpty());
    if (!chosen.isEmpty()) {
        QCOMPARE(found.ip().toString(), chosen);
    }
}

int main(int argc, char **argv)
{
    // Interfaces of the scripts' own, in a namespace of this program's own (before any thread).
    g_privateNetwork = TestNetNamespace::enter(&g_whyShared);
    QCoreApplication app(argc, argv);
    TestToolEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_toolengine.moc"
