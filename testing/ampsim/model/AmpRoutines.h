#pragma once

#include "AmpModel.h"

#include <QMap>
#include <QString>
#include <functional>

namespace quorvel::Testing {

// The amplifier's own routines, over any value store: "Status_PwrOk" follows "Settings_PwrOn";
// a calibration ("En_En_Calibrate" 1) steps "En_En_CalibrateState" 1, 2, 3 and ends at 4 with
// "En_ZCalibrate" reported; a load check ("En_En_LoadCheck" 1) steps "En_En_LoadCheckState"
// 1 to 6 and ends at 7 with "En_ZLoadCheck" reported. Its start property set back to 0 before
// the end returns a routine to 0 (idle); a finished routine keeps its end state until the next
// start. One state per step() call.
class AmpRoutines
{
public:
    // A value by name, channel and record (0 for a single record); false when the amplifier
    // has no such value.
    using Read = std::function<bool(const QString &name, int channel, int record, double &value)>;
    using Write = std::function<void(const QString &name, int channel, int record, double value)>;

    explicit AmpRoutines(const AmpModel &model);

    // Whether the routines keep this value (live steps leave it alone).
    static bool owns(const QString &name);
    // The impedance a routine reports on a channel's record (one per frequency range).
    static double nominalImpedance(int channel, int record);

    void step(const Read &read, const Write &write);

private:
    struct Routine
    {
        const AmpObject *start = nullptr;
        const AmpObject *state = nullptr;
        const AmpObject *impedance = nullptr;
        int endState = 0;
        enum Phase { Idle, Running, Done };
        QMap<int, Phase> phase; // by channel
    };
    void stepRoutine(Routine &routine, const Read &read, const Write &write);

    Routine m_calibration;
    Routine m_loadCheck;
};

} // namespace quorvel::Testing
