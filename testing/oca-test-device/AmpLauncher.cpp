#include "AmpLauncher.h"

#include "AmpClock.h"
#include "AmpFaultStream.h"
#include "AmpFirmware.h"
#include "AmpIdentity.h"
#include "AmpModelReader.h"
#include "AmpOcaDevice.h"
#include "IOcfLog.h"
#include "LoopbackOcp1Factory.h"
#include "AmpAnnouncer.h"
#include "AmpUpdateFlow.h"
#include "OcaDeviceManager.h"
#include "Ocp1Network.h"
#include "Ocp1TestStack.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::Testing::AmpModel;
using quorvel::Testing::AmpModelReader;
using quorvel::Testing::AmpRigMember;

namespace {
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

void installStopHandler()
{
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

qint64 nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void writeLine(int fd, const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

// Lines from a descriptor, each wait bounded.
class LineReader
{
public:
    explicit LineReader(int fd)
        : m_fd(fd)
    { }
    int fd() const { return m_fd; }
    // False on EOF, error, stop or when no whole line came within timeoutMs.
    bool readLine(QString &line, int timeoutMs)
    {
        const qint64 deadline = nowMs() + timeoutMs;
        for (;;) {
            const int newline = m_buffer.indexOf('\n');
            if (newline >= 0) {
                line = QString::fromUtf8(m_buffer.left(newline));
                m_buffer.remove(0, newline + 1);
                return true;
            }
            const qint64 left = deadline - nowMs();
            if (left <= 0 || g_stop != 0 || !fill(int(qMin<qint64>(left, 200))))
                return false;
        }
    }
    bool hasLine() const { return m_buffer.contains('\n'); }
    // Reads what is there, waiting at most ms; false on EOF or error.
    bool fill(int ms)
    {
        pollfd entry { m_fd, POLLIN, 0 };
        const int ready = poll(&entry, 1, ms);
        if (ready < 0)
            return errno == EINTR;
        if (ready == 0)
            return true;
        char chunk[4096];
        const ssize_t n = read(m_fd, chunk, sizeof chunk);
        if (n < 0)
            return errno == EINTR;
        if (n == 0)
            return false;
        m_buffer.append(chunk, int(n));
        return true;
    }

private:
    int m_fd;
    QByteArray m_buffer;
};

class StderrSink : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t, const std::string &line) override
    {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
};

struct ChildSettings
{
    bool dnssd = true;
    bool allInterfaces = false;
    // IPv4 address (host order) to listen on instead of loopback; 0: none.
    std::uint32_t bindAddress = 0;
    std::uint32_t bufferSize = 6144;
    quint32 seed = 0;
    // --lxcmd: the write end on which the child says "end" once EndUpdateProcess is answered.
    int eventFd = -1;
    // --fw-version: the firmware version every amplifier reports; empty: one of each's own.
    QString firmware;
    // The address the amplifiers report as theirs (--bind, else loopback).
    QString address = QStringLiteral("127.0.0.1");
};

// The texts an amplifier reports: its firmware version, its network identity; the other text
// sensors (error texts, digital input streams and labels) read empty.
QMap<QString, QString> memberTexts(const AmpRigMember &member, const ChildSettings &settings)
{
    // A MAC address of the maker's block, told apart by the serial number.
    const quint32 serial = member.serial.toUInt();
    const QString mac = QStringLiteral("00:1B:C5:%1:%2:%3")
                            .arg((serial >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg((serial >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                            .arg(serial & 0xFF, 2, 16, QLatin1Char('0'))
                            .toUpper();
    const bool loopback = settings.address.startsWith(QLatin1String("127."));
    return {
        { QStringLiteral("Fixed_FirmwareVersion"),
          settings.firmware.isEmpty() ? QStringLiteral("V1.4.2 %1").arg(2300 + member.index)
                                      : settings.firmware },
        { QStringLiteral("Fixed_MACAddr"), mac },
        { QStringLiteral("Status_IpAddr"), settings.address },
        { QStringLiteral("Status_IpMask"),
          loopback ? QStringLiteral("255.0.0.0") : QStringLiteral("255.255.255.0") },
    };
}

// One amplifier: the OCA stack with the model's objects, answering commands from in on out.

int runChild(const AmpModel &model, const AmpRigMember &member, const ChildSettings &settings,
             int in, int out)
{
    installStopHandler();
    StderrSink sink;
    AmpIdentity identity;
    identity.modelGuid = model.guid;
    identity.model = model.model.toStdString();
    identity.serialNumber = member.serial.toStdString();
    identity.deviceName = member.deviceName.toStdString();
    AmpHostFactory hostFactory(identity);
    // All interfaces only inside a private network namespace (decided by the launcher).
    LoopbackOcp1Factory ocp1Factory(!settings.allInterfaces, settings.dnssd, settings.bindAddress);
    Ocp1TestStack::Options options;
    options.hostFactory = &hostFactory;
    options.bufferSize = settings.bufferSize;
    // An amplifier serves a few controllers: pools for 16 sessions keep a rig of 100 small.
    options.connections = 16;
    options.commands = 256;
    options.notifications = 256;
    options.factory = &ocp1Factory;
    options.nodeId = "Quorvel " + identity.model + ' ' + identity.serialNumber;
    options.txtRecords = {
        "qv_guid=" +
            QString::number(model.guid, 16)
                .toUpper()
                .rightJustified(8, QLatin1Char('0'))
                .toStdString(),
        "qv_remid=" + member.remId.toString().toStdString(),
        "qv_serialnumber=" + identity.serialNumber,
    };
    Ocp1TestStack stack(sink, options);
    if (!stack.started() || stack.listenPort() == 0) {
        writeLine(out,
                  QStringLiteral("error amp %1: the OCA stack did not start").arg(member.index));
        return 1;
    }
    AmpOcaDevice device(model, memberTexts(member, settings));
    QStringList failed;
    if (!device.build(failed)) {
        writeLine(out,
                  QStringLiteral("error amp %1: objects refused: %2")
                      .arg(member.index)
                      .arg(failed.join(QLatin1Char(' '))));
        return 1;
    }
    // "Fixed_SerNr" reads the serial number.
    if (const AmpOcaTable::Entry *serial = device.find(QStringLiteral("Fixed_SerNr"), 0, 0))
        device.setValue(*serial, member.serial);
    // The firmware manager records the update calls; the device-time manager keeps a clock.
    AmpFirmware firmware;
    AmpClock clock;
    if (!OcaDeviceManager::GetInstance()->AddManager(firmware) ||
        !OcaDeviceManager::GetInstance()->AddManager(clock)) {
        writeLine(out, QStringLiteral("error amp %1: managers refused").arg(member.index));
        return 1;
    }
    writeLine(out,
              QStringLiteral("amp %1 %2 %3")
                  .arg(member.index)
                  .arg(member.remId.toString())
                  .arg(stack.listenPort()));
    LineReader commands(in);
    QString line;
    qint64 stallUntil = 0; // the OCA loop pauses until then
    bool dropped = false; // the network is shut down until clear
    int livePeriodMs = 0;
    qint64 nextLive = 0;
    constexpr qint64 RoutineStepMs = 200;
    qint64 nextRoutineStep = 0;
    std::mt19937 random(settings.seed + quint32(member.index));
    int endsReported = 0;
    // Runs f with the OCA loop paused (it stays paused while stalled).
    const auto paused = [&](const std::function<void()> &f) {
        if (stallUntil == 0)
            stack.stopLoop(1000);
        f();
        if (stallUntil == 0)
            stack.startLoop();
    };
    while (g_stop == 0) {
        if (stallUntil != 0 && nowMs() >= stallUntil) {
            stallUntil = 0;
            stack.startLoop();
        }
        if (livePeriodMs > 0 && nowMs() >= nextLive) {
            device.stepLive(random);
            nextLive = nowMs() + livePeriodMs;
        }
        // The amplifier's own routines (power OK, calibration, load check) step on their own.
        if (nowMs() >= nextRoutineStep) {
            device.stepRoutines();
            nextRoutineStep = nowMs() + RoutineStepMs;
        }
        if (settings.eventFd >= 0 && firmware.endsAnswered() > endsReported) {
            endsReported = firmware.endsAnswered();
            writeLine(settings.eventFd, QStringLiteral("end"));
        }
        if (!commands.hasLine()) {
            const bool quick = stallUntil != 0 || livePeriodMs > 0 || settings.eventFd >= 0;
            if (!commands.fill(quick ? 20 : 100))
                break;
            continue;
        }
        commands.readLine(line, 0);
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        const auto valueLine = [&](const AmpOcaTable::Entry &entry, quint16 part = 0) {
            return QStringLiteral("%1 %2 %3")
                .arg(member.index)
                .arg(AmpOcaTable::line(entry))
                .arg(device.value(entry, part));
        };
        if (verb == QLatin1String("list")) {
            for (const AmpOcaTable::Entry &entry : device.entries())
                writeLine(out, valueLine(entry));
            writeLine(out, QStringLiteral("ok"));
        } else if (verb == QLatin1String("get") || verb == QLatin1String("set")) {
            // get <amp> <name|ONo> [<channel> [<record>]]; set <amp> <name|ONo> <channel> <record>
            // <value>
            const int channel = words.value(3, QStringLiteral("0")).toInt();
            const int record = words.value(4, QStringLiteral("0")).toInt();
            quint16 part = 0;
            const AmpOcaTable::Entry *entry = device.find(words.value(2), channel, record, &part);
            QString error;
            if (entry == nullptr)
                error = QStringLiteral("no object %1 channel %2 record %3")
                            .arg(words.value(2))
                            .arg(channel)
                            .arg(record);
            else if (verb == QLatin1String("set"))
                error = words.size() > 5
                    ? device.setValue(*entry, words.mid(5).join(QLatin1Char(' ')), part)
                    : QStringLiteral("no value");
            if (error.isEmpty())
                writeLine(out, valueLine(*entry, part));
            writeLine(out,
                      error.isEmpty() ? QStringLiteral("ok") : QStringLiteral("error ") + error);
        } else if (verb == QLatin1String("name")) {
            // name <amp> [<text>]: the device manager's device name. Without a text it is read
            // ("<amp> name <text>"); with one it is set and subscribers get the
            // property-changed event.
            const QString text = words.mid(2).join(QLatin1Char(' '));
            OcaStatus status = OCASTATUS_BAD_FORMAT;
            OcaString current;
            paused([&] {
                status = text.isEmpty()
                    ? OcaDeviceManager::GetInstance()->GetDeviceName(current)
                    : OcaDeviceManager::GetInstance()->SetDeviceName(OcaString(text.toStdString()));
            });
            if (status == OCASTATUS_OK && text.isEmpty())
                writeLine(out, QStringLiteral("%1 name %2")
                                   .arg(member.index)
                                   .arg(QString::fromStdString(current.GetText())));
            writeLine(out, status == OCASTATUS_OK
                          ? QStringLiteral("ok")
                          : QStringLiteral("error device name %1 (%2)")
                                .arg(text.isEmpty() ? QStringLiteral("unreadable")
                                                    : QStringLiteral("refused"))
                                .arg(int(status)));
        } else if (verb == QLatin1String("live")) {
            // live <amp> on <period ms> | off
            bool ok = false;
            const int period = words.value(3).toInt(&ok);
            if (words.value(2) == QLatin1String("on") && ok && period > 0) {
                livePeriodMs = period;
                nextLive = 0;
                writeLine(out, QStringLiteral("ok"));
            } else if (words.value(2) == QLatin1String("off")) {
                livePeriodMs = 0;
                writeLine(out, QStringLiteral("ok"));
            } else {
                writeLine(out, QStringLiteral("error live <amp|all> on <period ms>|off"));
            }
        } else if (verb == QLatin1String("fault")) {
            // fault <amp> drop | vanish | stall <ms>: drop and vanish both withdraw the
            // registration, close every session and refuse new ones until clear.
            const QString kind = words.value(2);
            bool ok = false;
            const int ms = words.value(3).toInt(&ok);
            if (kind == QLatin1String("drop") || kind == QLatin1String("vanish")) {
                if (!dropped)
                    paused([&] {
                        stack.network().Shutdown();
                        LoopbackOcp1Factory::ShutdownAllSockets();
                    });
                dropped = true;
                writeLine(out, QStringLiteral("ok"));
            } else if (kind == QLatin1String("stall") && ok && ms > 0) {
                if (stallUntil == 0)
                    stack.stopLoop(1000);
                stallUntil = nowMs() + ms;
                writeLine(out, QStringLiteral("ok"));
            } else if (((kind == QLatin1String("status") || kind == QLatin1String("refuse")) &&
                        words.size() >= 5) ||
                       (kind == QLatin1String("garble") && words.size() >= 4)) {
                // status <object> [<channel> [<record>]] <code>; refuse (the same for the value
                // writes alone); garble <object> [<channel> [<record>]]
                const bool status = kind != QLatin1String("garble");
                const QStringList where = words.mid(4, words.size() - (status ? 5 : 4));
                bool codeOk = !status;
                const int code = status ? words.last().toInt(&codeOk) : 0;
                const AmpOcaTable::Entry *entry = where.size() <= 2
                    ? device.find(words.value(3), where.value(0).toInt(), where.value(1).toInt())
                    : nullptr;
                if (entry == nullptr) {
                    writeLine(out,
                              QStringLiteral("error no object %1").arg(words.mid(3).join(' ')));
                } else if (status && (!codeOk || code < 1 || code > 255)) {
                    writeLine(out, QStringLiteral("error bad status %1").arg(words.last()));
                } else {
                    if (status)
                        AmpFaultStream::setStatus(entry->objectNumber, quint8(code),
                                                  kind == QLatin1String("refuse"));
                    else
                        AmpFaultStream::setGarbled(entry->objectNumber);
                    writeLine(out, QStringLiteral("ok"));
                }
            } else if (kind == QLatin1String("fw-refuse") && ok && words.value(4).toInt() > 0) {
                // fw-refuse <packet> <status>: AddImageData of that packet answers status.
                firmware.refusePacket(quint32(ms), OcaStatus(words.value(4).toInt()));
                writeLine(out, QStringLiteral("ok"));
            } else if (kind == QLatin1String("fw-end") && ok && ms > 0) {
                firmware.setEndStatus(OcaStatus(ms));
                writeLine(out, QStringLiteral("ok"));
            } else {
                writeLine(out,
                          QStringLiteral("error fault drop | vanish | stall <ms> | status "
                                         "<object> <code> | refuse <object> <code> | garble "
                                         "<object> | fw-refuse <packet> <status> | fw-end "
                                         "<status>"));
            }
        } else if (verb == QLatin1String("refused")) {
            // refused <amp> <object> [<channel> [<record>]]: the value writes its status or refuse
            // fault answered.
            const int channel = words.value(3, QStringLiteral("0")).toInt();
            const int record = words.value(4, QStringLiteral("0")).toInt();
            const AmpOcaTable::Entry *entry = device.find(words.value(2), channel, record);
            if (entry == nullptr) {
                writeLine(out, QStringLiteral("error no object %1").arg(words.mid(2).join(' ')));
            } else {
                writeLine(out, QStringLiteral("%1 refused %2 %3 %4 %5")
                                   .arg(member.index)
                                   .arg(words.value(2))
                                   .arg(channel)
                                   .arg(record)
                                   .arg(AmpFaultStream::refusedWrites(entry->objectNumber)));
                writeLine(out, QStringLiteral("ok"));
            }
        } else if (verb == QLatin1String("fw")) {
            // fw <amp> [clear]: the recorded firmware calls, or forgets them.
            if (words.value(2) == QLatin1String("clear")) {
                firmware.forget();
            } else {
                for (const QString &call : firmware.calls())
                    writeLine(out, QStringLiteral("%1 %2").arg(member.index).arg(call));
            }
            writeLine(out, QStringLiteral("ok"));
        } else if (verb == QLatin1String("clear")) {
            // Ends faults; after a drop the network listens again (its port may change).
            firmware.clearFaults();
            AmpFaultStream::clearAll();
            if (stallUntil != 0) {
                stallUntil = 0;
                stack.startLoop();
            }
            bool started = true;
            if (dropped)
                paused([&] { started = stack.network().Startup() == OCASTATUS_OK; });
            dropped = !started;
            writeLine(out,
                      QStringLiteral("amp %1 %2 %3")
                          .arg(member.index)
                          .arg(member.remId.toString())
                          .arg(stack.listenPort()));
            writeLine(out,
                      started ? QStringLiteral("ok")
                              : QStringLiteral("error the network did not start"));
        } else {
            writeLine(out, QStringLiteral("error unknown command %1").arg(verb));
        }
    }
    stack.stopLoop(1000);
    OcaDeviceManager::GetInstance()->RemoveManager(clock);
    OcaDeviceManager::GetInstance()->RemoveManager(firmware);
    // The amplifier shuts down: its objects leave the root block without a report of the
    // block's new member list for each of them (each report lists all the members left).
    OcaDeviceManager::GetInstance()->SetOperationalState(OcaDeviceManager::ShuttingDown);
    return 0;
}

struct Child
{
    int index = 0;
    pid_t pid = -1;
    int commands = -1; // write end
    std::unique_ptr<LineReader> answers;
    bool alive = true;
};

// Closes the command pipes, then waits for every child (bounded), killing the ones left.
void stopChildren(std::vector<Child> &children)
{
    for (Child &child : children) {
        if (child.commands >= 0)
            close(child.commands);
        child.commands = -1;
        if (child.pid > 0)
            kill(child.pid, SIGTERM);
    }
    const qint64 deadline = nowMs() + 5000;
    for (Child &child : children) {
        while (child.pid > 0) {
            const pid_t done = waitpid(child.pid, nullptr, WNOHANG);
            if (done == child.pid || (done < 0 && errno != EINTR)) {
                child.pid = -1;
            } else if (nowMs() > deadline) {
                std::fprintf(stderr, "oca-test-device: amp %d did not end, killed\n", child.index);
                kill(child.pid, SIGKILL);
                waitpid(child.pid, nullptr, 0);
                child.pid = -1;
            } else {
                usleep(20000);
            }
        }
    }
}

void print(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Sends a line to one child and collects its answer lines up to its "ok" (not kept); false with
// the error line, or a line of its own when it did not answer.
bool askChild(Child &child, const QString &line, QStringList *answer, QString *error)
{
    if (!child.alive) {
        *error = QStringLiteral("error amp %1 died").arg(child.index);
        return false;
    }
    writeLine(child.commands, line);
    QString reply;
    for (;;) {
        if (!child.answers->readLine(reply, 5000)) {
            *error = QStringLiteral("error amp %1 did not answer").arg(child.index);
            return false;
        }
        if (reply == QLatin1String("ok"))
            return true;
        if (reply.startsWith(QLatin1String("error"))) {
            *error = reply;
            return false;
        }
        *answer << reply;
    }
}

// Sends a command to the targets and passes their answers on, up to each one's "ok" or
// "error"; then "ok" or the first error.
void dispatch(std::vector<Child> &children, const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    const QString target = words.value(1, QStringLiteral("all"));
    bool ok = false;
    const int index = target.toInt(&ok);
    if (target != QLatin1String("all") && (!ok || index < 1 || index > int(children.size()))) {
        print(QStringLiteral("error no amplifier %1").arg(target));
        return;
    }
    QString error;
    for (Child &child : children) {
        if (target != QLatin1String("all") && child.index != index)
            continue;
        QStringList answer;
        QString failure;
        const bool answered = askChild(child, line, &answer, &failure);
        for (const QString &reply : qAsConst(answer))
            print(reply);
        if (!answered)
            error = failure;
    }
    print(error.isEmpty() ? QStringLiteral("ok") : error);
}

QString defaultDatabase()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return QStringLiteral("qvRemLib.db3");
    return QFileInfo(QString::fromLocal8Bit(path, int(n))).absolutePath() +
        QStringLiteral("/qvRemLib.db3");
}

int fail(const QString &why)
{
    std::fprintf(stderr, "oca-test-device: %s\n", why.toUtf8().constData());
    return 2;
}
} // namespace

int AmpLauncher::run(int argc, char **argv)
{
    QString modelText;
    QString database = defaultDatabase();
    CRemId first(QStringLiteral("1.01"));
    int count = 1;
    bool listObjects = false;
    ChildSettings settings;
    bool seeded = false;
    quint64 serialBase = 1000000;
    QString bindText;
    QString announceAs;
    QString fwVersion;
    bool lxcmd = false;
    int rebootMs = 1000;
    AmpUpdateFlow::Ports lxPorts;
    for (int i = 1; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        if (option == QLatin1String("--amp") && hasValue) {
            modelText = QString::fromLocal8Bit(argv[++i]);
        } else if (option == QLatin1String("--remid") && hasValue) {
            first = CRemId(QString::fromLocal8Bit(argv[++i]));
        } else if (option == QLatin1String("--count") && hasValue) {
            bool ok = false;
            count = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok)
                return fail(QStringLiteral("bad count %1").arg(QString::fromLocal8Bit(argv[i])));
        } else if (option == QLatin1String("--buffer-size") && hasValue) {
            bool ok = false;
            settings.bufferSize = QString::fromLocal8Bit(argv[++i]).toUInt(&ok);
            if (!ok || settings.bufferSize < 1024)
                return fail(
                    QStringLiteral("bad buffer size %1").arg(QString::fromLocal8Bit(argv[i])));
        } else if (option == QLatin1String("--db") && hasValue) {
            database = QString::fromLocal8Bit(argv[++i]);
        } else if (option == QLatin1String("--seed") && hasValue) {
            bool ok = false;
            settings.seed = QString::fromLocal8Bit(argv[++i]).toUInt(&ok, 0);
            if (!ok)
                return fail(QStringLiteral("bad seed %1").arg(QString::fromLocal8Bit(argv[i])));
            seeded = true;
        } else if (option == QLatin1String("--serial-base") && hasValue) {
            bool ok = false;
            serialBase = QString::fromLocal8Bit(argv[++i]).toULongLong(&ok);
            if (!ok)
                return fail(
                    QStringLiteral("bad serial base %1").arg(QString::fromLocal8Bit(argv[i])));
        } else if (option == QLatin1String("--list-objects")) {
            listObjects = true;
        } else if (option == QLatin1String("--all-interfaces")) {
            // For a private network namespace with links of its own beyond the test scripts'.
            settings.allInterfaces = true;
        } else if (option == QLatin1String("--bind") && hasValue) {
            in_addr address {};
            bindText = QString::fromLocal8Bit(argv[i + 1]);
            const bool ok = inet_pton(AF_INET, argv[++i], &address) == 1;
            settings.bindAddress = ntohl(address.s_addr);
            settings.address = bindText;
            if (!ok || settings.bindAddress == 0)
                return fail(QStringLiteral("bad bind address %1").arg(QString::fromLocal8Bit(argv[i])));
        } else if (option == QLatin1String("--announce-as") && hasValue) {
            announceAs = QString::fromLocal8Bit(argv[++i]);
        } else if (option == QLatin1String("--fw-version") && hasValue) {
            fwVersion = QString::fromLocal8Bit(argv[++i]);
            settings.firmware = fwVersion;
        } else if (option == QLatin1String("--no-dnssd")) {
            settings.dnssd = false;
        } else if (option == QLatin1String("--lxcmd")) {
            lxcmd = true;
        } else if ((option == QLatin1String("--reboot-ms") || option == QLatin1String("--http-port") ||
                    option == QLatin1String("--tftp-port")) &&
                   hasValue) {
            bool ok = false;
            const int value = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || value < 0 || (option != QLatin1String("--reboot-ms") && value > 65535))
                return fail(QStringLiteral("bad %1 %2").arg(option, QString::fromLocal8Bit(argv[i])));
            if (option == QLatin1String("--reboot-ms"))
                rebootMs = value;
            else if (option == QLatin1String("--http-port"))
                lxPorts.http = quint16(value);
            else
                lxPorts.tftp = quint16(value);
        } else {
            return fail(QStringLiteral("unknown option %1").arg(option));
        }
    }
    if (!announceAs.isEmpty() && (bindText.isEmpty() || settings.dnssd || count != 1))
        return fail(QStringLiteral("--announce-as needs --bind, --no-dnssd and one amplifier"));
    if (lxcmd && announceAs.isEmpty())
        return fail(QStringLiteral("--lxcmd needs --announce-as"));
    AmpModel model;
    QString why;
    if (!AmpModelReader::read(database, modelText, model, &why))
        return fail(why);
    if (listObjects) {
        print(QStringLiteral("# %1 %2").arg(model.model).arg(model.guid, 8, 16, QLatin1Char('0')));
        for (const AmpOcaTable::Entry &entry : AmpOcaTable::entries(model))
            print(AmpOcaTable::lineWithClassId(entry));
        return 0;
    }
    QList<AmpRigMember> members;
    if (!quorvel::Testing::makeRig(model.model, first, count, CRemId::RemIdMode::RemId, serialBase,
                                   members, &why))
        return fail(why);

    // Where the amplifiers listen, decided once for all of them and said first.
    if (!settings.allInterfaces && settings.bindAddress == 0 &&
        LoopbackOcp1Factory::InPrivateNetworkNamespace())
        settings.allInterfaces = true;
    if (settings.bindAddress != 0)
        print(QStringLiteral("listen %1 (--bind)").arg(bindText));
    else if (settings.allInterfaces)
        print(QStringLiteral("listen all interfaces (a private network namespace: no link but lo, "
                             "tesk0, tesk1; or --all-interfaces)"));
    else
        print(QStringLiteral("listen 127.0.0.1 (links other than lo, tesk0, tesk1: the host's "
                             "network)"));
    if (!seeded)
        settings.seed = std::random_device()();
    print(QStringLiteral("seed %1").arg(settings.seed));
    installStopHandler();
    std::vector<Child> children;
    int events[2] = { -1, -1 };
    if (lxcmd && pipe2(events, O_CLOEXEC) != 0)
        return fail(QStringLiteral("no pipe"));
    for (const AmpRigMember &member : members) {
        int down[2];
        int up[2];
        if (pipe2(down, O_CLOEXEC) != 0 || pipe2(up, O_CLOEXEC) != 0) {
            stopChildren(children);
            return fail(QStringLiteral("no pipe"));
        }
        const pid_t pid = fork();
        if (pid == 0) {
            for (const Child &other : children) {
                close(other.commands);
                close(other.answers->fd());
            }
            close(down[1]);
            close(up[0]);
            if (events[0] >= 0)
                close(events[0]);
            ChildSettings own = settings;
            own.eventFd = events[1];
            _exit(runChild(model, member, own, down[0], up[1]));
        }
        close(down[0]);
        close(up[1]);
        if (pid < 0) {
            close(down[1]);
            close(up[0]);
            stopChildren(children);
            return fail(QStringLiteral("fork failed"));
        }
        Child child;
        child.index = member.index;
        child.pid = pid;
        child.commands = down[1];
        child.answers = std::make_unique<LineReader>(up[0]);
        children.push_back(std::move(child));
    }
    if (events[1] >= 0)
        close(events[1]);
    // The announcement of --announce-as: the amplifier's TXT records as it is now.
    std::unique_ptr<AmpAnnouncer> announcer;
    const auto announce = [&](const QString &remId, bool updated, quint16 port) {
        const AmpRigMember &member = members.first();
        const quint32 guid = updated ? (model.guid & ~0xFF00u) | 0x0400u : model.guid;
        QStringList txt { QStringLiteral("txtvers=1"), QStringLiteral("protovers=1"),
                          QStringLiteral("qv_guid=%1").arg(QString::number(guid, 16).rightJustified(8, QLatin1Char('0')).toUpper()),
                          QStringLiteral("qv_remid=%1").arg(remId),
                          QStringLiteral("qv_serialnumber=%1").arg(member.serial) };
        const QString firmware = updated ? QStringLiteral("V2.0.0 4000") : fwVersion;
        if (!firmware.isEmpty())
            txt << QStringLiteral("qv_firmwarevers=%1").arg(firmware);
        announcer = std::make_unique<AmpAnnouncer>(
            announceAs, bindText,
            QStringLiteral("Quorvel %1 %2").arg(model.model, member.serial), port, txt);
        return announcer->start();
    };
    for (Child &child : children) {
        QString line;
        if (!child.answers->readLine(line, 30000) || !line.startsWith(QLatin1String("amp "))) {
            stopChildren(children);
            return fail(line.isEmpty() ? QStringLiteral("amp %1 did not start").arg(child.index)
                                       : line);
        }
        if (!announceAs.isEmpty() &&
            !announce(members.first().remId.toString(), false,
                      quint16(line.section(QLatin1Char(' '), 3, 3).toUInt()))) {
            stopChildren(children);
            return fail(QStringLiteral("avahi-publish could not be started"));
        }
        print(line);
    }

    // --lxcmd: the command page and the update's TFTP side on a Qt event loop of the launcher
    // (its children are forked already).
    std::unique_ptr<QCoreApplication> qtApp;
    std::unique_ptr<AmpUpdateFlow> flow;
    std::unique_ptr<LineReader> childEvents;
    if (lxcmd) {
        static int qtArgc = 1;
        static char *qtArgv[] = { argv[0], nullptr };
        qtApp = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
        Child &child = children.front();
        AmpUpdateFlow::Hooks hooks;
        hooks.leaveOca = [&] {
            // The announcement goes first: a controller that loses its session finds no
            // service to connect to again.
            announcer->stop();
            QStringList answer;
            QString error;
            if (!askChild(child, QStringLiteral("fault 1 drop"), &answer, &error))
                std::fprintf(stderr, "oca-test-device: %s\n", qPrintable(error));
        };
        hooks.comeBack = [&](const QString &remId, bool updated) {
            QStringList answer;
            QString error;
            if (!askChild(child, QStringLiteral("clear 1"), &answer, &error)) {
                std::fprintf(stderr, "oca-test-device: %s\n", qPrintable(error));
                return;
            }
            const quint16 port = quint16(answer.value(0).section(QLatin1Char(' '), 3, 3).toUInt());
            if (!announce(remId, updated, port))
                std::fprintf(stderr, "oca-test-device: avahi-publish could not be started\n");
        };
        flow = std::make_unique<AmpUpdateFlow>(QHostAddress(bindText), members.first().remId.toString(),
                                               hooks, lxPorts, rebootMs);
        if (!flow->listen()) {
            stopChildren(children);
            return fail(QStringLiteral("the command page could not listen on %1 port %2")
                            .arg(bindText)
                            .arg(lxPorts.http));
        }
        childEvents = std::make_unique<LineReader>(events[0]);
    }
    print(QStringLiteral("ready"));

    LineReader input(STDIN_FILENO);
    QString line;
    while (g_stop == 0) {
        if (qtApp) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QString event;
            while (childEvents->fill(0) && childEvents->hasLine() && childEvents->readLine(event, 0)) {
                if (event == QLatin1String("end"))
                    flow->onUpdateEnded();
            }
        }
        if (!input.hasLine() && !input.fill(qtApp ? 10 : 200))
            break;
        for (Child &child : children) {
            if (child.alive && waitpid(child.pid, nullptr, WNOHANG) == child.pid) {
                child.alive = false;
                child.pid = -1;
                print(QStringLiteral("died %1").arg(child.index));
            }
        }
        if (input.hasLine() && input.readLine(line, 0)) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QStringList answer;
            if (flow && flow->command(words, &answer)) {
                for (const QString &reply : qAsConst(answer))
                    print(reply);
                continue;
            }
            if (flow && words.value(0) == QLatin1String("clear"))
                flow->clearFaults();
            // The announcement of --announce-as goes with "fault 1 vanish", back with "clear 1".
            if (announcer && line.startsWith(QLatin1String("fault 1 vanish")))
                announcer->stop();
            else if (announcer && line.trimmed() == QLatin1String("clear 1"))
                announcer->start();
            dispatch(children, line);
        }
    }
    flow.reset();
    qtApp.reset();
    announcer.reset();
    if (childEvents)
        close(childEvents->fd());
    stopChildren(children);
    for (Child &child : children)
        close(child.answers->fd());
    return 0;
}
