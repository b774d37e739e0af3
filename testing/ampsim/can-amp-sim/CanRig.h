#pragma once

#include "AmpModel.h"
#include "SimulatedCanAmp.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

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
};

} // namespace quorvel::Testing
