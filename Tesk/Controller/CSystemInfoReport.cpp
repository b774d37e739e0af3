// The system-information report's text.
#include "Controller/CSystemInfoReport.h"

namespace P7742::Controller {

QString CSystemInfoReport::versionText(const LibVersion &version)
{
    return QStringLiteral("%1.%2.%3").arg(version.third).arg(version.second).arg(version.first);
}

QString CSystemInfoReport::webUpdateModeName(int mode, int days)
{
    switch (mode) {
    case -1:
        return QStringLiteral("not defined");
    case 0:
        return QStringLiteral("never");
    case 1:
        return QStringLiteral("always");
    case 2:
        return QStringLiteral("every %1 days").arg(days);
    default:
        return QStringLiteral("unknown");
    }
}

QString CSystemInfoReport::build(const Inputs &in)
{
    const auto lib = [](const char *line, const LibVersion &v) {
        return QString::fromLatin1(line).arg(v.third).arg(v.second).arg(v.first);
    };
    QString versions;
    versions += QStringLiteral("########### Application and Libraries version ########\n");
    versions += QStringLiteral("%1:                        %2\n").arg(in.applicationName, in.applicationVersion);
    versions += lib("qvCore library version:         %1.%2.%3\n", in.core);
    versions += lib("qvRemoteDriver library version: %1.%2.%3\n", in.remoteDriver);
    versions += lib("qvRemLib library version:       %1.%2.%3\n", in.remLib);
    versions += lib("qvOcaLib library version:       %1.%2.%3\n", in.ocaLib);
    versions += lib("qvCanLib library version:       %1.%2.%3\n", in.canLib);
    versions += QStringLiteral("Carnit library version:            %1\n").arg(in.carnitVersion);
    versions += lib("qvGui library version:          %1.%2.%3\n", in.gui);
    versions += lib("qvSystemInfo library version:   %1.%2.%3\n", in.systemInfo);
    versions += QStringLiteral("Driver database version:        %1.%2 (%3)\n")
                    .arg(in.databaseMajor, in.databaseMinor, in.databaseInfo);
    versions += QStringLiteral("Driver file: %1\n").arg(in.driverFile);
    versions += QStringLiteral("\n");

    QString web;
    web += QStringLiteral("### WebUpdate info ###\n");
    web += QStringLiteral("Update file URL:   %1\n").arg(in.updateFileUrl);
    web += QStringLiteral("Update mode:       %1 = %2\n")
               .arg(in.webUpdateMode)
               .arg(webUpdateModeName(in.webUpdateMode, in.daysBetweenSearch));
    web += QStringLiteral("daysBetweenSearch: %1\n").arg(in.daysBetweenSearch);

    return versions + in.computerReport + web;
}

} // namespace P7742::Controller
