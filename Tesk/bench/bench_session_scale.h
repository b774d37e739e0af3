// The session benchmark at a rig size of the user's choice (tesk-session-bench --oca N --can M).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace sessionbench {

struct ScaleOptions
{
    int oca = 0; // OCA amplifiers, 63 a subnet, one oca-test-device each subnet
    int can = 0; // CAN amplifiers, all behind one simulated Ethernet box
    int onlineSeconds = 30; // the online step's length
    int livePeriodMs = 1000; // how often every simulated amplifier moves its live values
};

// The fields of a stat file of /proc from the third (the state) on; empty when unreadable.
QList<QByteArray> statFields(const QString &path);
// VmRSS of /proc/self/status in KiB, or -1.
long residentKiB();

// Parses "--oca N --can M [--online-s S] [--live-ms P]"; false (with why) on a bad command line.
// found: whether any of them was given (else the default session runs).
bool parseScaleOptions(int argc, char **argv, ScaleOptions &options, bool &found, QString &why);

// The whole run: rig, application, the steps, the table on standard output; the exit code
// (77 where the namespace, the display or the simulators are missing).
int runScale(const QString &binDir, const ScaleOptions &options);

} // namespace sessionbench
