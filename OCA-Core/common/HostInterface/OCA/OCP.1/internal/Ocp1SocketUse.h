#pragma once

// Brackets the start-up and clean-up of the platform socket library: one static object of
// the library is made at load time and destroyed at unload.
class Ocp1SocketUse
{
public:
    Ocp1SocketUse();
    virtual ~Ocp1SocketUse();
    Ocp1SocketUse(const Ocp1SocketUse &) = delete;
    Ocp1SocketUse &operator=(const Ocp1SocketUse &) = delete;
};
