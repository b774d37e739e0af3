#pragma once

namespace P7742::Controller::WebUpdate {

// When the web update searches by itself. The web-update class takes this type over as
// its own member type (CWebUpdate::WebUpdateMode) when it arrives.
enum WebUpdateMode : int {
    WebUpdateNotDefined = -1, // not chosen yet: the user is asked at start-up
    WebUpdateNever = 0,
    WebUpdateEveryStart = 1,
    WebUpdateEveryNDays = 2,
};

} // namespace P7742::Controller::WebUpdate
