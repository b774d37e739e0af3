#pragma once

#include "RecordingLogSink.h"
#include "ScriptedConfiguration.h"

#include <string>

// The host interface on Linux with a scripted configuration, for one test of the device
// object model; frees the root block and the manager singletons again.
class OcaDeviceFixture
{
public:
    OcaDeviceFixture();
    ~OcaDeviceFixture();
    OcaDeviceFixture(const OcaDeviceFixture &) = delete;
    OcaDeviceFixture &operator=(const OcaDeviceFixture &) = delete;

    ScriptedConfiguration &config() const;
    RecordingLogSink &sink() { return m_sink; }
    // Log lines that contain the text.
    int count(const std::string &text) const;

private:
    ScriptedHostFactory m_factory;
    RecordingLogSink m_sink;
};
