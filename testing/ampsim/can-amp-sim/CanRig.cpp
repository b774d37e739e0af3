// The CAN rig: pumping, live values, faults and the line commands.
#include "CanRig.h"

#include "CanValueCoding.h"

#include <algorithm>

namespace quorvel::Testing {

namespace {
QString hex4(quint16 word)
{
    return QStringLiteral("0x%1").arg(word, 4, 16, QLatin1Char('0'));
}
} // namespace

CanRig::CanRig(const QString &bus, quint32 seed, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_random(seed)
{
    connect(&m_timer, &QTimer::timeout, this, &CanRig::tick);
}

CanRig::~CanRig() = default;

void CanRig::add(const std::shared_ptr<const AmpModel> &model, const QList<AmpRigMember> &members)
{
    for (const AmpRigMember &member : members) {
        Member m;
        m.amp = std::make_unique<SimulatedCanAmp>(model, member, quint32(m_random()));
        // Amplifiers of one model on one address are told apart by their first random byte (a
        // scan counts them by it): one that drew another's draws again, so that the rig's
        // conflicts are always seen.
        SimulatedCanAmp::Config &config = m.amp->config();
        const auto drawnBefore = [&config](const Member &other) {
            const SimulatedCanAmp::Config &o = other.amp->config();
            return o.deviceClass == config.deviceClass && o.id == config.id && o.guid == config.guid
                && o.random1 == config.random1;
        };
        for (int draw = 0; draw < 256 && std::any_of(m_amps.begin(), m_amps.end(), drawnBefore); ++draw)
            config.random1 = quint8(m_random());
        m_amps.push_back(std::move(m));
    }
}

void CanRig::start()
{
    for (Member &m : m_amps)
        m.amp->attach(m_bus);
    m_busRenewedAt = VirtualCanBus::now();
    m_timer.start(1);
}

namespace {
// The bus is renewed only after this much silence, so no frame is on its way.
constexpr qint64 QuietMs = 20;
constexpr qint64 RoutineStepMs = 200;
} // namespace

void CanRig::tick()
{
    const qint64 now = VirtualCanBus::now();
    for (Member &m : m_amps) {
        m.amp->pump();
        if (!m.amp->transcript().isEmpty())
            m_lastTrafficAt = now;
        m.amp->clearTranscript();
        if (m.livePeriodMs > 0 && now >= m.nextLiveMs) {
            m.amp->liveStep(m_random);
            m.nextLiveMs = now + m.livePeriodMs;
        }
    }
    // The amplifiers' own routines (power OK, calibration, load check) step on their own.
    if (now >= m_nextRoutineStepMs) {
        for (Member &m : m_amps)
            m.amp->stepRoutines();
        m_nextRoutineStepMs = now + RoutineStepMs;
    }
    if (m_busRenewalMs > 0 && now - m_busRenewedAt >= m_busRenewalMs
        && now - m_lastTrafficAt >= QuietMs) {
        m_busRenewedAt = now;
        ++m_busRenewals;
        VirtualCanBus::resetAll();
        for (Member &m : m_amps)
            m.amp->attach(m_bus);
        if (m_onBusRenewed)
            m_onBusRenewed();
    }
}

QStringList CanRig::objectTable(const AmpModel &model)
{
    QStringList out;
    out << QStringLiteral("# number size records name channel");
    for (const AmpObject &o : model.objects) {
        if (o.flags & AmpObject::NotOnCan)
            continue;
        for (const int channel : o.channels()) {
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(hex4(quint16(o.number | (o.maxChannel ? channel << 13 : 0))))
                       .arg(o.length)
                       .arg(o.maxRecord + 1)
                       .arg(o.name)
                       .arg(channel);
        }
    }
    return out;
}

QString CanRig::valueLine(int number, quint16 word, int record)
{
    SimulatedCanAmp &a = amp(number);
    const SimulatedCanAmp::ObjectEntry *entry = a.object(word);
    const AmpObject *o = a.definition(*entry);
    const QByteArray bytes = entry->values.value(record);
    const QString value = o ? CanValueCoding::decode(*o, bytes) : QString::fromLatin1(bytes.toHex());
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(number)
        .arg(hex4(word))
        .arg(entry->size)
        .arg(o ? o->name : QStringLiteral("-"))
        .arg(entry->channel)
        .arg(record)
        .arg(o && o->isText() ? QStringLiteral("\"%1\"").arg(value) : value);
}

QStringList CanRig::list(int number)
{
    QStringList out;
    SimulatedCanAmp &a = amp(number);
    out << QStringLiteral("amp %1 %2 %3 %4 guid %5 serial %6")
               .arg(number)
               .arg(a.member().remId.toString())
               .arg(QStringLiteral("%1.%2").arg(a.config().deviceClass).arg(a.config().id, 2, 10, QLatin1Char('0')))
               .arg(a.member().deviceName.isEmpty() ? QStringLiteral("-") : a.member().deviceName)
               .arg(a.config().guid, 8, 16, QLatin1Char('0'))
               .arg(a.config().serial);
    for (const quint16 word : a.objectNumbers()) {
        const SimulatedCanAmp::ObjectEntry *entry = a.object(word);
        const int first = entry->records > 1 ? 1 : 0;
        for (int r = first; r < entry->records; ++r)
            out << valueLine(number, word, r);
    }
    return out;
}

QList<int> CanRig::targets(const QString &text, QString &error) const
{
    QList<int> out;
    if (text == QLatin1String("all")) {
        for (int n = 1; n <= size(); ++n)
            out << n;
        return out;
    }
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > size())
        error = QStringLiteral("no amplifier %1").arg(text);
    else
        out << n;
    return out;
}

QString CanRig::fault(int number, const QStringList &args)
{
    SimulatedCanAmp &a = amp(number);
    const QString kind = args.value(0);
    if (kind == QLatin1String("drop") || kind == QLatin1String("vanish")) {
        a.faults().silent = true;
        return QString();
    }
    if (kind == QLatin1String("stall")) {
        bool ok = false;
        const int ms = args.value(1).toInt(&ok);
        if (!ok || ms < 0)
            return QStringLiteral("stall needs milliseconds");
        a.faults().stallUntil = VirtualCanBus::now() + ms;
        return QString();
    }
    const bool garble = kind == QLatin1String("garble");
    if (kind != QLatin1String("status") && kind != QLatin1String("refuse") && !garble)
        return QStringLiteral("unknown fault %1").arg(kind);
    bool ok = garble;
    const int code = garble ? 0 : args.value(2).toInt(&ok, 0);
    if (!ok || code < 0 || code > 0xFFFF)
        return QStringLiteral("status needs a code");
    int found = 0;
    for (const quint16 word : a.objectNumbers()) {
        SimulatedCanAmp::ObjectEntry *entry = a.objectEntry(word);
        const AmpObject *o = a.definition(*entry);
        if (!o || o->name != args.value(1))
            continue;
        ++found;
        if (garble) {
            entry->garble = true;
        } else {
            // status: reads and writes answered with the code; refuse: the writes alone.
            (kind == QLatin1String("status") ? entry->errorCode : entry->writeErrorCode) = quint16(code);
            entry->refusedWrites = 0;
        }
    }
    return found ? QString() : QStringLiteral("no object %1").arg(args.value(1));
}

void CanRig::clear(int number)
{
    SimulatedCanAmp &a = amp(number);
    a.faults().silent = false;
    a.faults().stallUntil = 0;
    for (const quint16 word : a.objectNumbers()) {
        SimulatedCanAmp::ObjectEntry *entry = a.objectEntry(word);
        entry->garble = false;
        entry->errorCode = 0;
        entry->writeErrorCode = 0;
        entry->refusedWrites = 0;
    }
}

QStringList CanRig::command(const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.value(0);
    QString error;
    QStringList out;
    if (verb.isEmpty())
        return {};
    if (verb == QLatin1String("list")) {
        const QList<int> amps = targets(words.value(1, QStringLiteral("all")), error);
        for (const int n : amps)
            out += list(n);
    } else if (verb == QLatin1String("get") || verb == QLatin1String("set")) {
        // get <amp> <name> [<channel> [<record>]]; set <amp> <name> <channel> <record> <value>
        const bool set = verb == QLatin1String("set");
        const QList<int> amps = targets(words.value(1), error);
        if (!amps.isEmpty()) {
            SimulatedCanAmp &a = amp(amps.first());
            const int channel = words.value(3, QStringLiteral("0")).toInt();
            const int record = words.value(4, QStringLiteral("0")).toInt();
            const quint16 word = a.numberOf(words.value(2), channel);
            SimulatedCanAmp::ObjectEntry *entry = word ? a.objectEntry(word) : nullptr;
            if (!entry || record < 0 || record >= entry->records) {
                error = QStringLiteral("no object %1 channel %2 record %3")
                            .arg(words.value(2))
                            .arg(channel)
                            .arg(record);
            } else if (set) {
                bool ok = words.size() > 5;
                const QString text = words.mid(5).join(QLatin1Char(' '));
                const QByteArray bytes = ok ? CanValueCoding::encode(*a.definition(*entry), text, &ok)
                                            : QByteArray();
                if (!ok)
                    error = QStringLiteral("bad value %1").arg(text);
                else
                    entry->values[record] = bytes;
            }
            if (error.isEmpty())
                out << valueLine(amps.first(), word, record);
        }
    } else if (verb == QLatin1String("live")) {
        const QList<int> amps = targets(words.value(1), error);
        const bool on = words.value(2) == QLatin1String("on");
        const int period = words.value(3).toInt();
        if (error.isEmpty() && ((on && period <= 0) || (!on && words.value(2) != QLatin1String("off"))))
            error = QStringLiteral("live <amp|all> on <period ms>|off");
        for (const int n : error.isEmpty() ? amps : QList<int>()) {
            m_amps[size_t(n - 1)].livePeriodMs = on ? period : 0;
            m_amps[size_t(n - 1)].nextLiveMs = 0;
        }
    } else if (verb == QLatin1String("fault")) {
        const QList<int> amps = targets(words.value(1), error);
        for (const int n : amps) {
            const QString why = fault(n, words.mid(2));
            if (!why.isEmpty())
                error = why;
        }
    } else if (verb == QLatin1String("refused")) {
        // refused <amp> <name> [<channel>]: the writes its status or refuse fault answered since
        // the fault
        const QList<int> amps = targets(words.value(1), error);
        if (!amps.isEmpty()) {
            SimulatedCanAmp &a = amp(amps.first());
            const int channel = words.value(3, QStringLiteral("0")).toInt();
            const quint16 word = a.numberOf(words.value(2), channel);
            const SimulatedCanAmp::ObjectEntry *entry = word ? a.objectEntry(word) : nullptr;
            if (!entry)
                error = QStringLiteral("no object %1 channel %2").arg(words.value(2)).arg(channel);
            else
                out << QStringLiteral("%1 refused %2 %3 %4")
                           .arg(amps.first())
                           .arg(words.value(2))
                           .arg(channel)
                           .arg(entry->refusedWrites);
        }
    } else if (verb == QLatin1String("bus")) {
        out << QStringLiteral("bus renewals %1").arg(m_busRenewals);
    } else if (verb == QLatin1String("clear")) {
        const QList<int> amps = targets(words.value(1, QStringLiteral("all")), error);
        for (const int n : amps)
            clear(n);
    } else {
        error = QStringLiteral("unknown command %1").arg(verb);
    }
    out << (error.isEmpty() ? QStringLiteral("ok") : QStringLiteral("error ") + error);
    return out;
}

} // namespace quorvel::Testing
