#pragma once

namespace P7742::Controller::WebUpdate {

// When the web update searches by itself; the hub names it CWebUpdate::WebUpdateMode.
enum WebUpdateMode : int {
    WebUpdateNotDefined = -1, // not chosen yet: the user is asked at start-up
    WebUpdateNever = 0,
    WebUpdateEveryStart = 1,
    WebUpdateEveryNDays = 2,
};

// What one web search serves; any other value counts as WebSearchAll. The hub names it
// CWebUpdate::WebSearchMode.
enum WebSearchMode : int {
    WebSearchAll = 0,
    WebSearchApplication = 1,
    WebSearchFirmware = 2,
    WebSearchRemoteLibrary = 3,
    WebSearchAtStart = 4, // the controller's check at start-up
};

} // namespace P7742::Controller::WebUpdate
