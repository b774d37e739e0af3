#include "AmpRoutines.h"

#include <QStringList>

namespace quorvel::Testing {

AmpRoutines::AmpRoutines(const AmpModel &model)
{
    m_calibration = { model.object(QStringLiteral("En_En_Calibrate")),
                      model.object(QStringLiteral("En_En_CalibrateState")),
                      model.object(QStringLiteral("En_ZCalibrate")), 4, {} };
    m_loadCheck = { model.object(QStringLiteral("En_En_LoadCheck")), model.object(QStringLiteral("En_En_LoadCheckState")),
                    model.object(QStringLiteral("En_ZLoadCheck")), 7, {} };
}

bool AmpRoutines::owns(const QString &name)
{
    static const QStringList kept = { QStringLiteral("Status_PwrOk"), QStringLiteral("En_En_CalibrateState"),
                                      QStringLiteral("En_En_LoadCheckState"), QStringLiteral("En_ZCalibrate"),
                                      QStringLiteral("En_ZLoadCheck") };
    return kept.contains(name);
}

double AmpRoutines::nominalImpedance(int channel, int record)
{
    // 8 ohm loudspeakers, the high range a little above the low one, each channel a little apart.
    return 8.0 + 0.5 * (record > 1 ? 1 : 0) + 0.1 * (channel > 0 ? channel - 1 : 0);
}

void AmpRoutines::step(const Read &read, const Write &write)
{
    double on = 0;
    double ok = 0;
    if (read(QStringLiteral("Settings_PwrOn"), 0, 0, on) && read(QStringLiteral("Status_PwrOk"), 0, 0, ok)) {
        const double powered = on != 0 ? 1 : 0;
        if (ok != powered)
            write(QStringLiteral("Status_PwrOk"), 0, 0, powered);
    }
    stepRoutine(m_calibration, read, write);
    stepRoutine(m_loadCheck, read, write);
}

void AmpRoutines::stepRoutine(Routine &routine, const Read &read, const Write &write)
{
    if (!routine.start || !routine.state)
        return;
    for (const int channel : routine.start->channels()) {
        double start = 0;
        double state = 0;
        if (!read(routine.start->name, channel, 0, start) || !read(routine.state->name, channel, 0, state))
            continue;
        Routine::Phase &phase = routine.phase[channel];
        if (start == 0) {
            // Stopped before its end: back to idle.
            if (phase == Routine::Running && state > 0 && state < routine.endState)
                write(routine.state->name, channel, 0, 0);
            phase = Routine::Idle;
            continue;
        }
        if (phase == Routine::Done)
            continue; // keeps its end state until the next start
        if (phase == Routine::Idle) {
            phase = Routine::Running;
            write(routine.state->name, channel, 0, 1);
            continue;
        }
        if (state + 1 < routine.endState) {
            write(routine.state->name, channel, 0, state + 1);
            continue;
        }
        if (routine.impedance) {
            for (const int record : routine.impedance->records()) {
                double z = nominalImpedance(channel, record);
                double calibrated = 0;
                // A load check measures close to the calibrated value (+2 %).
                if (routine.endState == 7) {
                    if (read(QStringLiteral("En_ZCalibrate"), channel, record, calibrated) && calibrated > 0)
                        z = calibrated;
                    z *= 1.02;
                }
                write(routine.impedance->name, channel, record, z);
            }
        }
        write(routine.state->name, channel, 0, routine.endState);
        phase = Routine::Done;
    }
}

} // namespace quorvel::Testing
