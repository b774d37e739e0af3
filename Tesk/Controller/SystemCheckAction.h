#pragma once

namespace P7742::Controller {

// What a system check does.
enum SystemCheckAction : int {
    SCA_None = 0,
    SCA_Calibration = 1,
    SCA_SystemCheck = 2,       // the devices' load check
    SCA_ArrayVerification = 3,
};

} // namespace P7742::Controller
