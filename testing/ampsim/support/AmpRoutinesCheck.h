#pragma once

// Drives a simulated amplifier's own routines through its line commands, as a controller's
// system check would: power OK follows power on; a calibration steps 1, 2, 3 to 4 and reports
// its impedances; a load check stopped half-way returns to idle, run to its end reaches 7 and
// reports impedances close to the calibrated ones. Shared by the CAN and the OCA simulator's
// suites. Empty when all holds, else what did not.

#include "SimProcess.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTest>

namespace quorvel::Testing {

inline QString checkAmpRoutines(SimProcess &sim, int amp, int channel)
{
    // The values are numbers ("8.1") or, from the CAN simulator, numbers with their unit.
    const auto number = [&](const QString &name, int ch, int record = 0) {
        QString text = sim.get(amp, name, ch, record);
        text.remove(QLatin1Char('"'));
        int end = 0;
        while (end < text.size() && (text.at(end).isDigit() || text.at(end) == QLatin1Char('.') || text.at(end) == QLatin1Char('-')))
            ++end;
        bool ok = false;
        const double value = text.left(end).toDouble(&ok);
        return ok ? value : -1000.0;
    };
    // Waits (bounded) for a value, noting every value seen on the way.
    const auto waitFor = [&](const QString &name, int ch, double wanted, QList<int> *seen = nullptr) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            const double now = number(name, ch);
            if (seen && (seen->isEmpty() || seen->last() != int(now)))
                seen->append(int(now));
            if (now == wanted)
                return true;
            QTest::qWait(20);
        }
        return false;
    };
    const auto set = [&](const QString &name, int ch, int value) {
        return sim.commandOk(QStringLiteral("set %1 %2 %3 0 %4").arg(amp).arg(name).arg(ch).arg(value));
    };

    if (!waitFor(QStringLiteral("Status_PwrOk"), 0, 1))
        return QStringLiteral("power OK is not 1 while powered on");
    if (!set(QStringLiteral("Settings_PwrOn"), 0, 0) || !waitFor(QStringLiteral("Status_PwrOk"), 0, 0))
        return QStringLiteral("power OK stays on after power off");
    if (!set(QStringLiteral("Settings_PwrOn"), 0, 1) || !waitFor(QStringLiteral("Status_PwrOk"), 0, 1))
        return QStringLiteral("power OK does not return with power on");

    // Live values move on their own; power OK is not one of them.
    if (!sim.commandOk(QStringLiteral("live %1 on 20").arg(amp)))
        return QStringLiteral("live does not start");
    for (int i = 0; i < 50; ++i) {
        if (number(QStringLiteral("Status_PwrOk"), 0) != 1)
            return QStringLiteral("power OK moves with the live values");
        QTest::qWait(20);
    }
    sim.commandOk(QStringLiteral("live %1 off").arg(amp));

    QList<int> states;
    if (!set(QStringLiteral("En_En_Calibrate"), channel, 1)
        || !waitFor(QStringLiteral("En_En_CalibrateState"), channel, 4, &states))
        return QStringLiteral("the calibration does not reach 4");
    if (states != QList<int>({ 0, 1, 2, 3, 4 }) && states != QList<int>({ 1, 2, 3, 4 }))
    {
        QStringList seen;
        for (const int state : states)
            seen << QString::number(state);
        return QStringLiteral("calibration states seen: %1").arg(seen.join(QLatin1Char(' ')));
    }
    const double low = number(QStringLiteral("En_ZCalibrate"), channel, 1);
    const double high = number(QStringLiteral("En_ZCalibrate"), channel, 2);
    if (!(low > 1 && high > 1))
        return QStringLiteral("calibrated impedances %1 and %2").arg(low).arg(high);
    // The controller sets the start back after the end; the end state stays.
    set(QStringLiteral("En_En_Calibrate"), channel, 0);
    QTest::qWait(500);
    if (number(QStringLiteral("En_En_CalibrateState"), channel) != 4)
        return QStringLiteral("the calibration's end state does not stay");

    // A load check stopped before its end goes back to idle.
    if (!set(QStringLiteral("En_En_LoadCheck"), channel, 1) || !waitFor(QStringLiteral("En_En_LoadCheckState"), channel, 2))
        return QStringLiteral("the load check does not start");
    if (!set(QStringLiteral("En_En_LoadCheck"), channel, 0) || !waitFor(QStringLiteral("En_En_LoadCheckState"), channel, 0))
        return QStringLiteral("a stopped load check does not return to 0");
    if (number(QStringLiteral("En_ZLoadCheck"), channel, 1) > 0)
        return QStringLiteral("a stopped load check reported an impedance");
    if (!set(QStringLiteral("En_En_LoadCheck"), channel, 1) || !waitFor(QStringLiteral("En_En_LoadCheckState"), channel, 7))
        return QStringLiteral("the load check does not reach 7");
    const double checked = number(QStringLiteral("En_ZLoadCheck"), channel, 1);
    if (qAbs(checked - low * 1.02) > 0.15)
        return QStringLiteral("load check measured %1 against the calibrated %2").arg(checked).arg(low);
    return QString();
}

} // namespace quorvel::Testing
