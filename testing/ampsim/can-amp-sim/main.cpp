// can-amp-sim: simulated CAN amplifiers true to the driver database on a virtual bus,
// reached through one simulated box (Ethernet box over TCP or UDP, or USB box on a pty).
// Line commands on stdin, answers on stdout; EOF or SIGTERM ends it.
#include "AmpModelReader.h"
#include "AppIdentity.h"
#include "BoxSimulator.h"
#include "CanRig.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

using namespace quorvel::Testing;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

int g_signalPipe[2] = { -1, -1 };

void onSignal(int)
{
    const char c = 1;
    (void)!::write(g_signalPipe[0], &c, 1);
}

void print(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int fail(const QString &why)
{
    std::fputs(qPrintable(QStringLiteral("error ") + why + QLatin1Char('\n')), stderr);
    return 2;
}

// "<model>[:<guid>]:<remote id>:<count>", split from the right.
bool parseRig(const QString &text, QString &model, CRemId &first, int &count)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return false;
    bool ok = false;
    count = parts.last().toInt(&ok);
    first = CRemId(parts.at(parts.size() - 2));
    model = parts.mid(0, parts.size() - 2).join(QLatin1Char(':'));
    return ok && first.isValidId();
}

// Writes the "setting <group>/<key>=<value>" lines into the application's settings below
// folder (an XDG_CONFIG_HOME of its own), and the Ethernet box's address, when there is one,
// as the only dedicated box address of its preferences.
bool writeAppSettings(const QString &folder, const QStringList &lines, const QString &boxAddress)
{
    const QString file = QStringLiteral("%1/%2/%3.conf")
                             .arg(folder, QLatin1String(quorvel::CoreLib::AppIdentity::organizationName),
                                  QLatin1String(quorvel::CoreLib::AppIdentity::applicationName));
    QSettings settings(file, QSettings::IniFormat);
    for (const QString &line : lines) {
        const QString entry = line.mid(int(qstrlen("setting ")));
        const int eq = entry.indexOf(QLatin1Char('='));
        settings.setValue(entry.left(eq), entry.mid(eq + 1));
    }
    if (!boxAddress.isEmpty()) {
        settings.beginGroup(QStringLiteral("UserPreferences"));
        settings.remove(QStringLiteral("DedicatedOstraAddr"));
        settings.beginWriteArray(QStringLiteral("DedicatedOstraAddr"), 1);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("Address"), boxAddress);
        settings.setValue(QStringLiteral("Note"), QStringLiteral("can-amp-sim"));
        settings.endArray();
        settings.endGroup();
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated CAN amplifiers behind a box"));
    parser.addHelpOption();
    const QCommandLineOption rigOption(QStringLiteral("rig"),
        QStringLiteral("A rig: <model>[:<guid>]:<remote id>:<count> (repeatable)."),
        QStringLiteral("rig"));
    const QCommandLineOption ampOption(QStringLiteral("amp"),
        QStringLiteral("Model of a single rig: <model>[:<guid>]."), QStringLiteral("model"));
    const QCommandLineOption remIdOption(QStringLiteral("remid"),
        QStringLiteral("First remote id of --amp."), QStringLiteral("id"), QStringLiteral("1.01"));
    const QCommandLineOption countOption(QStringLiteral("count"),
        QStringLiteral("Amplifiers of --amp."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
        QStringLiteral("Seed of the random values."), QStringLiteral("s"));
    const QCommandLineOption serialOption(QStringLiteral("serial-base"),
        QStringLiteral("Serial number base (amplifier n gets base + n)."), QStringLiteral("n"),
        QStringLiteral("1000000"));
    const QCommandLineOption dbOption(QStringLiteral("db"),
        QStringLiteral("Driver database (default: qvRemLib.db3 beside the program)."),
        QStringLiteral("path"));
    const QCommandLineOption boxOption(QStringLiteral("box"),
        QStringLiteral("ostra-tcp, ostra-udp or nesko-pty."), QStringLiteral("kind"),
        QStringLiteral("ostra-tcp"));
    const QCommandLineOption bindOption(QStringLiteral("bind"),
        QStringLiteral("Address the box listens on (all interfaces only inside a private "
                       "network namespace)."),
        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"),
        QStringLiteral("Port the Ethernet box listens on, so that it keeps its name from run to "
                       "run; when it is taken, a free one (said in a \"note\" line); 0 any."),
        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption identOption(QStringLiteral("ident"),
        QStringLiteral("Answer box idents on UDP 33333 as the box at this address (on all "
                       "interfaces, broadcasts too, when --bind is 0.0.0.0)."),
        QStringLiteral("address"));
    const QCommandLineOption ptyOption(QStringLiteral("pty-link"),
        QStringLiteral("Symlink of the USB box's pty."), QStringLiteral("path"));
    const QCommandLineOption renewalOption(QStringLiteral("bus-renewal-ms"),
        QStringLiteral("Start the bus (and its transcript) afresh at most this often, in a "
                       "quiet moment; 0 never."),
        QStringLiteral("ms"), QStringLiteral("30000"));
    const QCommandLineOption listOption(QStringLiteral("list-objects"),
        QStringLiteral("Print the object table of each rig's model and exit."));
    const QCommandLineOption appSettingsOption(QStringLiteral("app-settings"),
        QStringLiteral("Also write the stored interface that opens the box (the setting lines) "
                       "and the Ethernet box's address as the dedicated box address into the "
                       "application's settings below this folder (an XDG_CONFIG_HOME of its "
                       "own)."),
        QStringLiteral("folder"));
    parser.addOptions({ rigOption, ampOption, remIdOption, countOption, seedOption, serialOption,
                        dbOption, boxOption, bindOption, portOption, identOption, ptyOption, renewalOption,
                        listOption, appSettingsOption });
    parser.process(app);

    const QString db = parser.isSet(dbOption)
        ? parser.value(dbOption)
        : QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
    QStringList rigs = parser.values(rigOption);
    if (parser.isSet(ampOption))
        rigs.prepend(QStringLiteral("%1:%2:%3").arg(parser.value(ampOption),
                                                    parser.value(remIdOption),
                                                    parser.value(countOption)));
    if (rigs.isEmpty())
        return fail(QStringLiteral("no rig (--rig or --amp)"));

    quint32 seed = 0;
    if (parser.isSet(seedOption)) {
        bool ok = false;
        seed = parser.value(seedOption).toUInt(&ok, 0);
        if (!ok)
            return fail(QStringLiteral("bad seed"));
    } else {
        seed = std::random_device()();
    }
    bool serialOk = false;
    const quint64 serialBase = parser.value(serialOption).toULongLong(&serialOk);
    if (!serialOk)
        return fail(QStringLiteral("bad serial number base"));

    // Every model is read (and the database closed) before anything starts.
    CanRig rig(QStringLiteral("can-amp-sim"), seed);
    quint64 serialNext = serialBase;
    for (const QString &text : qAsConst(rigs)) {
        QString modelText;
        CRemId first;
        int count = 0;
        if (!parseRig(text, modelText, first, count))
            return fail(QStringLiteral("bad rig %1").arg(text));
        auto model = std::make_shared<AmpModel>();
        QString why;
        if (!AmpModelReader::read(db, modelText, *model, &why))
            return fail(why);
        if (parser.isSet(listOption)) {
            print(QStringLiteral("# %1 %2").arg(model->model).arg(model->guid, 8, 16, QLatin1Char('0')));
            for (const QString &line : CanRig::objectTable(*model))
                print(line);
            continue;
        }
        QList<AmpRigMember> members;
        if (!makeRig(model->model, first, count, CRemId::RemIdMode::Can, serialNext, members, &why))
            return fail(why);
        serialNext += quint64(count);
        rig.add(model, members);
    }
    if (parser.isSet(listOption))
        return 0;
    print(QStringLiteral("seed %1").arg(seed));

    BoxSimulator box;
    box.attachBus(QStringLiteral("can-amp-sim"));
    const QString kind = parser.value(boxOption);
    // The stored interface that opens the box, as "setting" lines; the Ethernet box's address.
    QStringList settingLines;
    QString boxAddress;
    const QHostAddress bind(parser.value(bindOption));
    if (bind.isNull())
        return fail(QStringLiteral("bad address %1").arg(parser.value(bindOption)));
    std::unique_ptr<IdentResponder> ident;
    if (kind == QLatin1String("ostra-tcp") || kind == QLatin1String("ostra-udp")) {
        const bool tcp = kind == QLatin1String("ostra-tcp");
        bool portOk = false;
        const uint wanted = parser.value(portOption).toUInt(&portOk);
        if (!portOk || wanted > 65535)
            return fail(QStringLiteral("bad port %1").arg(parser.value(portOption)));
        const auto listen = [&](quint16 at) { return tcp ? box.listenTcp(bind, at) : box.bindUdp(bind, at); };
        const QString protocol = tcp ? QStringLiteral("TCP") : QStringLiteral("UDP");
        // The wanted port, or else any free one: the box then answers under another name.
        const bool atWanted = listen(quint16(wanted));
        if (!atWanted && (wanted == 0 || !listen(0)))
            return fail(QStringLiteral("cannot listen on %1").arg(bind.toString()));
        const quint16 port = tcp ? box.tcpPort() : box.udpPort();
        if (!atWanted)
            print(QStringLiteral("note %1 port %2 is taken: the box listens on %3 and gets another "
                                 "name than in a run on %2")
                      .arg(protocol).arg(wanted).arg(port));
        print(QStringLiteral("box %1 %2 %3").arg(protocol.toLower(), bind.toString()).arg(port));
        // The stored interface that opens this box.
        const QString group = QStringLiteral("CanInterfaces/Ostra-can-amp-sim");
        settingLines << QStringLiteral("setting %1/PluginName=InterfaceOstraPlugin").arg(group)
                     << QStringLiteral("setting %1/IP-Address=%2").arg(group, bind.toString())
                     << QStringLiteral("setting %1/Local-IP-Address=%2").arg(group, bind.toString())
                     << QStringLiteral("setting %1/Port=%2").arg(group).arg(port)
                     << QStringLiteral("setting %1/Protocol=%2").arg(group, protocol)
                     << QStringLiteral("setting %1/PortId=IP=%2:%3:%4")
                            .arg(group, bind.toString())
                            .arg(port)
                            .arg(protocol);
        boxAddress = parser.isSet(identOption) ? parser.value(identOption) : bind.toString();
        if (parser.isSet(identOption)) {
            const QHostAddress address(parser.value(identOption));
            IdentResponder::Record record;
            record.ip = address.toIPv4Address();
            record.protocol = tcp ? 0 : 1;
            record.port = port;
            record.mac = QByteArray::fromHex("000a1b2c3d4e");
            record.hostname = "can-amp-sim";
            ident = std::make_unique<IdentResponder>();
            ident->setRecords({ record });
            // Listening on all interfaces (inside a private namespace) takes broadcasts too;
            // otherwise only requests sent to the address itself.
            const bool everywhere = bind == QHostAddress(QHostAddress::AnyIPv4);
            if (address.isNull() || !ident->bind(everywhere ? bind : address, 33333))
                return fail(QStringLiteral("cannot answer idents on %1").arg(parser.value(identOption)));
            print(QStringLiteral("ident %1 33333").arg(address.toString()));
        }
    } else if (kind == QLatin1String("nesko-pty")) {
        const QString link = parser.isSet(ptyOption)
            ? parser.value(ptyOption)
            : QDir::temp().filePath(QStringLiteral("can-amp-sim-%1").arg(::getpid()));
        if (!box.startPty(link))
            return fail(QStringLiteral("cannot make the pty at %1").arg(link));
        print(QStringLiteral("box pty %1").arg(link));
        const QString group = QStringLiteral("CanInterfaces/Nesko-can-amp-sim");
        settingLines << QStringLiteral("setting %1/PluginName=InterfaceNeskoPlugin").arg(group)
                     << QStringLiteral("setting %1/Com Port=%2").arg(group, link)
                     << QStringLiteral("setting %1/PortId=COM=%2").arg(group, link);
    } else {
        return fail(QStringLiteral("unknown box %1").arg(kind));
    }
    for (const QString &line : qAsConst(settingLines))
        print(line);
    if (parser.isSet(appSettingsOption)) {
        if (!writeAppSettings(parser.value(appSettingsOption), settingLines, boxAddress))
            return fail(QStringLiteral("cannot write the settings below %1").arg(parser.value(appSettingsOption)));
        print(QStringLiteral("settings %1").arg(parser.value(appSettingsOption)));
    }

    for (int n = 1; n <= rig.size(); ++n) {
        SimulatedCanAmp &a = rig.amp(n);
        print(QStringLiteral("amp %1 %2 %3 guid %4 serial %5")
                  .arg(n)
                  .arg(a.member().remId.toString(), a.model()->model)
                  .arg(a.config().guid, 8, 16, QLatin1Char('0'))
                  .arg(a.config().serial));
    }
    rig.setBusRenewal(parser.value(renewalOption).toLongLong());
    rig.setOnBusRenewed([&box] { box.attachBus(QStringLiteral("can-amp-sim")); });
    rig.start();

    // SIGTERM and SIGINT end the event loop through a socket pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return fail(QStringLiteral("no socket pair"));
    QSocketNotifier signalNotifier(g_signalPipe[1], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        pending.append(buffer, int(n));
        int end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (line.startsWith(QLatin1String("box busload"))) {
                // The count of bus-load frames the box reports, 0 to 65535.
                bool ok = false;
                const uint count = line.mid(11).trimmed().toUInt(&ok);
                if (!ok || count > 0xFFFF)
                    print(QStringLiteral("error box busload <count 0-65535>"));
                else
                    box.setBusloadCount(quint16(count)), print(QStringLiteral("ok"));
                continue;
            }
            if (line.startsWith(QLatin1String("box "))) {
                // The USB box's plug: box unplug | box replug.
                const QString what = line.mid(4).trimmed();
                if (box.ptyLink().isEmpty() || (what != QLatin1String("unplug") && what != QLatin1String("replug")))
                    print(QStringLiteral("error box unplug|replug needs --box nesko-pty"));
                else if (what == QLatin1String("unplug"))
                    box.unplugPty(), print(QStringLiteral("ok"));
                else
                    print(box.replugPty() ? QStringLiteral("ok") : QStringLiteral("error replug failed"));
                continue;
            }
            for (const QString &answer : rig.command(line))
                print(answer);
        }
    });
    print(QStringLiteral("ready"));
    const int rc = app.exec();
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    return rc;
}
