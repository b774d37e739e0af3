#pragma once

// Scripted serial device simulators (static library tesk_serialsim).
//
// What there is:
// - SimAmplifier: the Mirra, Kelo and Holma serial side (lines, run-mode terminal string,
//   boot ROM, monitor ROM, both loaders); its header lists every byte it speaks.
// - SimRecorder: takes any bytes, answers on demand; for transport tests.
// - SimFakeBackend: in-process transport, registered under a port name so that
//   CSerialPort::open(name) talks to a device; unplug/replug and failing calls scripted.
// - SimPtyServer: the same devices behind a pseudo-terminal, through real termios; with
//   setPaceHostBytes the host's bytes too reach the device at the line speed (benchmarks).
//   A pty has no modem lines: SimAmplifier::Config::initialMode starts a ROM or loader.
// - VirtualClock + VirtualClockScope: CSerialClock's sleeps advance it, its reads see it.
// - SimFault: per-answer faults (silence, wrong first byte, wrong or missing echo, error
//   status, stop after N bytes, unplug); SimTranscript: every byte and line change with
//   its (virtual) time.
//
// Typical test:
//     VirtualClock clock;
//     VirtualClockScope scope(clock);
//     SimAmplifier::Config config;
//     config.model = SimAmplifier::Model::Kelo;
//     auto amp = std::make_shared<SimAmplifier>(config);
//     SimFakeBackend::registerAs("/dev/ttyUSB-sim", amp);
//     ... run the code under test on "/dev/ttyUSB-sim"; a sleep hook that calls
//     CSerialClock::sleepMs makes every wait free ...
//     QCOMPARE(amp->transcript().bytes(SimEvent::HostToDevice), expected);
//     SimFakeBackend::unregister("/dev/ttyUSB-sim");
//
// Lock order: SimFakeBackend's lock, then the device's. Devices never call back into a
// transport.

#include "SimAmplifier.h"
#include "SimClock.h"
#include "SimDevice.h"
#include "SimFakeBackend.h"
#include "SimPtyServer.h"
#include "SimRecorder.h"
#include "SimTranscript.h"
