#pragma once

#include "canbus_global.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace quorvel::Testing {

// A plain CAN frame: 11-bit id, length, eight bytes. The bus never carries the interface
// module's classes, so a plug-in's private copies of them never cross it.
struct CANBUS_EXPORT CanFrame
{
    quint16 id = 0;
    quint8 length = 0;
    std::array<quint8, 8> data{};

    static CanFrame make(quint16 id, std::initializer_list<quint8> bytes);
    bool operator==(const CanFrame &other) const;
};

// One line of a bus transcript: when, who wrote it (interface or node name), what.
struct CANBUS_EXPORT CanBusRecord
{
    qint64 timeMs = 0;
    QString origin;
    CanFrame frame;
};

// What a loopback plug-in's scan reports, per interface found.
struct CANBUS_EXPORT CanScanEntry
{
    QString uniqueName;
    QString description;
    QString interfaceId;
    QString firmwareVersion;
    QString port;
};

// Named virtual CAN buses in this process, for tests (never part of the product).
// Interfaces (the loopback plug-in) and nodes (test scripts, simulated devices) attach to a
// bus by name. A frame written by one of them reaches every other interface and node on the
// same bus and the bus transcript. Per-interface fault hooks: open result, write and read
// failures, delayed or dropped delivery, interface errors. Thread-safe; every wait bounded.
class CANBUS_EXPORT VirtualCanBus
{
public:
    enum ScanMode { ScanImmediate = 0, ScanDeferred = 1, ScanNever = 2 };

    // Drops every bus, node, fault hook and scan report.
    static void resetAll();
    // Milliseconds for transcripts and delayed delivery; a monotonic clock by default.
    static void setTimeSource(std::function<qint64()> now);
    static qint64 now();

    // --- nodes, by bus name ---
    static int attachNode(const QString &bus, const QString &nodeName);
    static void detachNode(int node);
    // Puts a frame on the node's bus.
    static void send(int node, const CanFrame &frame);
    // Frames the node saw since the last take.
    static QList<CanBusRecord> take(int node);
    // Waits at most timeoutMs until the node has seen count frames since its last take.
    static bool waitFor(int node, int count, int timeoutMs);
    static QList<CanBusRecord> transcript(const QString &bus);
    // Waits at most timeoutMs until no interface on the bus holds a frame that has been ready
    // to read for more than lagMs (their readers are at most lagMs behind the bus); whether
    // they are.
    static bool waitForReaders(const QString &bus, qint64 lagMs, int timeoutMs);

    // --- interfaces: the loopback plug-in's side ---
    // 0, or the open result a test set for that interface name.
    static int openInterface(const QString &bus, const QString &ifcName,
                             std::function<void(int)> onInterfaceError);
    static void closeInterface(const QString &ifcName);
    // 0, or the write failure set for the interface.
    static int write(const QString &ifcName, const CanFrame &frame);
    // 0 with a frame, 4 when none is ready, or the read failure set for the interface.
    static int read(const QString &ifcName, CanFrame &frame);
    static int busload(const QString &ifcName, int &percent);
    static bool isOpen(const QString &ifcName);

    // --- fault hooks per interface name (kept across open and close) ---
    static void setOpenResult(const QString &ifcName, int code);
    static void setWriteFailure(const QString &ifcName, int code);
    static void setReadFailure(const QString &ifcName, int code);
    static void setDeliveryDelay(const QString &ifcName, qint64 delayMs);
    static void setDropDelivery(const QString &ifcName, bool drop);
    static void setBusload(const QString &ifcName, int result, int percent);
    // Reports an error as the interface's own (interfaceError) if it is open.
    static void raiseInterfaceError(const QString &ifcName, int code);

    // --- scans of a loopback plug-in, by plug-in name ---
    static void setScanReport(const QString &pluginName, const QList<CanScanEntry> &found,
                              ScanMode mode);
    static QList<CanScanEntry> scanReport(const QString &pluginName, ScanMode &mode);
};

} // namespace quorvel::Testing
