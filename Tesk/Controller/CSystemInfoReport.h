#pragma once

// CSystemInfoReport: the plain-text report of the system-information dialog, built from its
// inputs: the version block (application, every library, the driver database), the
// computer report, then the web-update block. The controller gathers the inputs.

#include <QString>

namespace P7742::Controller {

class CSystemInfoReport
{
public:
    // A library's version as its libVersion fills it: the three arguments by position.
    struct LibVersion
    {
        int first = 0; // bugfix
        int second = 0; // minor
        int third = 0; // major
    };

    struct Inputs
    {
        QString applicationName;
        QString applicationVersion;
        LibVersion core, remoteDriver, remLib, ocaLib, canLib;
        QString carnitVersion;
        LibVersion gui, systemInfo;
        QString databaseMajor, databaseMinor, databaseInfo;
        QString driverFile;
        QString computerReport;
        QString updateFileUrl;
        int webUpdateMode = -1;
        int daysBetweenSearch = 0;
    };

    // Reads a libVersion-shaped function by position.
    template<typename Fn>
    static LibVersion read(Fn libVersion)
    {
        LibVersion v;
        libVersion(v.first, v.second, v.third);
        return v;
    }

    static QString build(const Inputs &inputs);
    // "major.minor.bugfix".
    static QString versionText(const LibVersion &version);
    // -1 "not defined", 0 "never", 1 "always", 2 "every <days> days", else "unknown".
    static QString webUpdateModeName(int mode, int days);
};

} // namespace P7742::Controller
