// The virtual CAN bus: registry of buses, interfaces and nodes behind one lock.
#include "VirtualCanBus.h"

#include <QElapsedTimer>
#include <QHash>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace quorvel::Testing {

namespace {

constexpr int kRxLimit = 4096;

struct Pending
{
    qint64 readyAt = 0;
    CanFrame frame;
};

struct Faults
{
    int openResult = 0;
    int writeFailure = 0;
    int readFailure = 0;
    qint64 delayMs = 0;
    bool drop = false;
    int busloadResult = 0;
    int busloadPercent = 0;
};

struct Interface
{
    QString bus;
    std::deque<Pending> rx;
    std::function<void(int)> onError;
};

struct Node
{
    QString bus;
    QString name;
    QList<CanBusRecord> seen;
};

struct Registry
{
    // Standard primitives: ThreadSanitizer sees them (it cannot see into Qt's).
    std::mutex mutex;
    std::condition_variable changed;
    std::function<qint64()> now;
    QElapsedTimer epoch;
    QHash<QString, Faults> faults;
    std::map<QString, Interface> interfaces;
    std::map<int, Node> nodes;
    int nextNode = 1;
    QHash<QString, QList<CanBusRecord>> transcripts;
    QHash<QString, QPair<QList<CanScanEntry>, int>> scans;
};

Registry &registry()
{
    static Registry r;
    static const bool started = (r.epoch.start(), true);
    Q_UNUSED(started);
    return r;
}

qint64 nowLocked(Registry &r)
{
    return r.now ? r.now() : r.epoch.elapsed();
}

// Puts a frame on a bus from an interface or a node; the caller holds the lock.
void deliver(Registry &r, const QString &bus, const QString &origin, const CanFrame &frame,
             int fromNode)
{
    const qint64 t = nowLocked(r);
    r.transcripts[bus].append({t, origin, frame});
    for (auto &item : r.interfaces) {
        if (item.second.bus != bus || (fromNode == 0 && item.first == origin))
            continue;
        const Faults f = r.faults.value(item.first);
        if (f.drop || int(item.second.rx.size()) >= kRxLimit)
            continue;
        item.second.rx.push_back({t + f.delayMs, frame});
    }
    for (auto &item : r.nodes) {
        if (item.second.bus == bus && item.first != fromNode)
            item.second.seen.append({t, origin, frame});
    }
    r.changed.notify_all();
}

} // namespace

CanFrame CanFrame::make(quint16 id, std::initializer_list<quint8> bytes)
{
    CanFrame f;
    f.id = id & 0x7FF;
    for (quint8 b : bytes) {
        if (f.length == 8)
            break;
        f.data[f.length++] = b;
    }
    return f;
}

bool CanFrame::operator==(const CanFrame &o) const
{
    if (id != o.id || length != o.length)
        return false;
    for (int i = 0; i < length && i < 8; ++i) {
        if (data[i] != o.data[i])
            return false;
    }
    return true;
}

void VirtualCanBus::resetAll()
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    r.faults.clear();
    r.interfaces.clear();
    r.nodes.clear();
    r.transcripts.clear();
    r.scans.clear();
}

void VirtualCanBus::setTimeSource(std::function<qint64()> now)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    r.now = std::move(now);
}

qint64 VirtualCanBus::now()
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    return nowLocked(r);
}

int VirtualCanBus::attachNode(const QString &bus, const QString &nodeName)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    const int id = r.nextNode++;
    r.nodes[id] = Node{bus, nodeName, {}};
    return id;
}

void VirtualCanBus::detachNode(int node)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    r.nodes.erase(node);
}

void VirtualCanBus::send(int node, const CanFrame &frame)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    auto it = r.nodes.find(node);
    if (it != r.nodes.end())
        deliver(r, it->second.bus, it->second.name, frame, node);
}

QList<CanBusRecord> VirtualCanBus::take(int node)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    auto it = r.nodes.find(node);
    if (it == r.nodes.end())
        return {};
    QList<CanBusRecord> out;
    out.swap(it->second.seen);
    return out;
}

bool VirtualCanBus::waitFor(int node, int count, int timeoutMs)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        auto it = r.nodes.find(node);
        if (it == r.nodes.end())
            return false;
        if (it->second.seen.size() >= count)
            return true;
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0)
            return false;
        r.changed.wait_for(lock, std::chrono::milliseconds(left));
    }
}

QList<CanBusRecord> VirtualCanBus::transcript(const QString &bus)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    return r.transcripts.value(bus);
}

int VirtualCanBus::openInterface(const QString &bus, const QString &ifcName,
                                 std::function<void(int)> onInterfaceError)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    const int result = r.faults.value(ifcName).openResult;
    if (result != 0)
        return result;
    r.interfaces[ifcName] = Interface{bus, {}, std::move(onInterfaceError)};
    return 0;
}

void VirtualCanBus::closeInterface(const QString &ifcName)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    r.interfaces.erase(ifcName);
}

bool VirtualCanBus::isOpen(const QString &ifcName)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    return r.interfaces.count(ifcName) != 0;
}

int VirtualCanBus::write(const QString &ifcName, const CanFrame &frame)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    auto it = r.interfaces.find(ifcName);
    if (it == r.interfaces.end())
        return 2;
    if (const int failure = r.faults.value(ifcName).writeFailure)
        return failure;
    deliver(r, it->second.bus, ifcName, frame, 0);
    return 0;
}

int VirtualCanBus::read(const QString &ifcName, CanFrame &frame)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    auto it = r.interfaces.find(ifcName);
    if (it == r.interfaces.end())
        return 2;
    if (const int failure = r.faults.value(ifcName).readFailure)
        return failure;
    auto &rx = it->second.rx;
    if (rx.empty() || rx.front().readyAt > nowLocked(r))
        return 4;
    frame = rx.front().frame;
    rx.pop_front();
    r.changed.notify_all();
    return 0;
}

bool VirtualCanBus::waitForReaders(const QString &bus, qint64 lagMs, int timeoutMs)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    const auto caughtUp = [&r, &bus, lagMs] {
        const qint64 stale = nowLocked(r) - lagMs;
        for (const auto &item : r.interfaces) {
            const std::deque<Pending> &rx = item.second.rx;
            if (item.second.bus == bus && !rx.empty() && rx.front().readyAt < stale)
                return false;
        }
        return true;
    };
    return r.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), caughtUp);
}

int VirtualCanBus::busload(const QString &ifcName, int &percent)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    if (!r.interfaces.count(ifcName))
        return 2;
    const Faults f = r.faults.value(ifcName);
    if (f.busloadResult == 0)
        percent = f.busloadPercent;
    return f.busloadResult;
}

// Changes the fault hooks of one interface under the lock.
template<typename Change>
void changeFaults(const QString &ifcName, Change change)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    change(r.faults[ifcName]);
}

void VirtualCanBus::setOpenResult(const QString &ifcName, int code)
{
    changeFaults(ifcName, [code](Faults &f) { f.openResult = code; });
}

void VirtualCanBus::setWriteFailure(const QString &ifcName, int code)
{
    changeFaults(ifcName, [code](Faults &f) { f.writeFailure = code; });
}

void VirtualCanBus::setReadFailure(const QString &ifcName, int code)
{
    changeFaults(ifcName, [code](Faults &f) { f.readFailure = code; });
}

void VirtualCanBus::setDeliveryDelay(const QString &ifcName, qint64 delayMs)
{
    changeFaults(ifcName, [delayMs](Faults &f) { f.delayMs = delayMs; });
}

void VirtualCanBus::setDropDelivery(const QString &ifcName, bool drop)
{
    changeFaults(ifcName, [drop](Faults &f) { f.drop = drop; });
}

void VirtualCanBus::setBusload(const QString &ifcName, int result, int percent)
{
    changeFaults(ifcName, [result, percent](Faults &f) {
        f.busloadResult = result;
        f.busloadPercent = percent;
    });
}

void VirtualCanBus::raiseInterfaceError(const QString &ifcName, int code)
{
    // Under the lock, so a closed interface is never called.
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    auto it = r.interfaces.find(ifcName);
    if (it != r.interfaces.end() && it->second.onError)
        it->second.onError(code);
}

void VirtualCanBus::setScanReport(const QString &pluginName, const QList<CanScanEntry> &found,
                                  ScanMode mode)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    r.scans[pluginName] = qMakePair(found, int(mode));
}

QList<CanScanEntry> VirtualCanBus::scanReport(const QString &pluginName, ScanMode &mode)
{
    Registry &r = registry();
    std::unique_lock<std::mutex> lock(r.mutex);
    const auto entry = r.scans.value(pluginName, qMakePair(QList<CanScanEntry>(),
                                                           int(ScanImmediate)));
    mode = ScanMode(entry.second);
    return entry.first;
}

} // namespace quorvel::Testing
