#pragma once
// The compare-then-store step of the widgets' setters.

namespace quorvel::Gui {

// Stores value in member when they differ; true when it stored.
template<typename T, typename U> inline bool assignIfChanged(T &member, const U &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace quorvel::Gui
