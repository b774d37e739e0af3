#pragma once

#include "AmpModel.h"
#include "SimulatedCanAmp.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace quorvel::Testing {

// Simulated CAN amplifiers of one or more rigs on one virtual bus, pumped by a 1 ms timer,
// with live values and faults, driven by line commands. Amplifiers are numbered from 1 in
// the order they were added.
class CanRig : public QObject
{
    Q_OBJECT
public:
    CanRig(const QString &bus, quint32 seed, QObject *parent = nullptr);
    ~CanRig() override;

    void add(const std::shared_ptr<const AmpModel> &model, const QList<AmpRigMember> &members);
    int size() const { return int(m_amps.size()); }
    SimulatedCanAmp &amp(int number) { return *m_amps.at(size_t(number - 1)).amp; }
    void start();
    // Called after the rig renewed the bus (the bus keeps a transcript of every frame, so a
    // long run starts it afresh now and then): nodes of others attach again here.
    void setOnBusRenewed(std::function<void()> reattach) { m_onBusRenewed = std::move(reattach); }
    // At most every periodMs, after a quiet moment on the bus; 0 never.
    void setBusRenewal(qint64 periodMs) { m_busRenewalMs = periodMs; }
    int busRenewals() const { return m_busRenewals; }

    // One command line; the answer lines end with "ok" or "error <reason>".
    QStringList command(const QString &line);
    // The object table of a model as --list-objects prints it.
    static QStringList objectTable(const AmpModel &model);

private:
    struct Member
    {
        std::unique_ptr<SimulatedCanAmp> amp;
        qint64 livePeriodMs = 0;
        qint64 nextLiveMs = 0;
    };
    void tick();
    qint64 m_nextRoutineStepMs = 0;
    QStringList list(int number);
    QString valueLine(int number, quint16 word, int record);
    // Amplifier numbers of "all" or a number, empty with error set when it is neither.
    QList<int> targets(const QString &text, QString &error) const;
    QString fault(int number, const QStringList &args);
    void clear(int number);

    QString m_bus;
    std::mt19937 m_random;
    std::vector<Member> m_amps;
    QTimer m_timer;
    std::function<void()> m_onBusRenewed;
    qint64 m_busRenewalMs = 30000;
    qint64 m_busRenewedAt = 0;
    qint64 m_lastTrafficAt = 0;
    int m_busRenewals = 0;
};

} // namespace quorvel::Testing
