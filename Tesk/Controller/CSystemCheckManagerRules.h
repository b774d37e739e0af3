#pragma once

// The rules of each kind of check run as one row: which device properties start and report
// it, which channel states mean progress, finished and error, how states count towards the
// progress, and the untranslated kind named in its "not ready" text.

#include "Controller/SystemCheckAction.h"

#include <climits>

namespace P7742::Controller::SystemCheckRules {

enum FinishedRule : int {
    FR_Always,      // no run: every channel counts as finished
    FR_State,       // the channel's state equals finishedState
    FR_NominalPos0, // the channel has played (array verification)
};

struct Rules
{
    SystemCheckAction action;
    const char *startProperty; // null: the base leaves start and state properties alone
    const char *stateProperty;
    int progressLow, progressHigh; // progress states, inclusive
    int errorLow, errorHigh;       // error states, inclusive
    FinishedRule finished;
    int finishedState;
    int defaultErrorState;
    int topState;          // the state that counts as 100 % of a channel
    bool stateOneIsZero;   // whether state 1 counts as 0 in the progress
    bool skipBadCalibration; // state -2 is a skip mark
    const char *runKind;   // the untranslated kind in "not ready for %2"; null: the shared text
};

// Action 0 and unknown actions answer as the first row.
inline constexpr Rules kRules[] = {
    { SCA_None, nullptr, nullptr, 1, 3, 6, INT_MAX, FR_Always, 0, 6, 4, true, false, "" },
    { SCA_Calibration, "En_En_Calibrate", "En_En_CalibrateState", 1, 3, 6, INT_MAX, FR_State, 4, 6, 4, true,
      false, "calibration" },
    { SCA_SystemCheck, "En_En_LoadCheck", "En_En_LoadCheckState", 1, 6, 8, 13, FR_State, 7, 8, 7, false, true,
      "system check" },
    { SCA_ArrayVerification, nullptr, nullptr, 1, 3, 6, INT_MAX, FR_NominalPos0, 0, 6, 4, true, false,
      nullptr },
};

inline const Rules &rulesOf(SystemCheckAction action)
{
    for (const Rules &row : kRules) {
        if (row.action == action)
            return row;
    }
    return kRules[0];
}

} // namespace P7742::Controller::SystemCheckRules
