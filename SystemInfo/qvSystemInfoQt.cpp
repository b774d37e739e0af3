// The report's blocks read from Qt: time, run time, application, locale, screens, desktop,
// standard folders, printers, host name and environment.
#include "qvSystemInfo.h"

#include "ReportText.h"

#include <QApplication>
#include <QDateTime>
#include <QHostInfo>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>

#include <cmath>

namespace quorvel::SystemInfo {

namespace {

QString line(const QString &text)
{
    return text + sNewLine;
}


using namespace ReportText;

} // namespace

QString qtDateTime()
{
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime utc = local.toTimeSpec(Qt::UTC);
    const qint64 bias = activeBias(local);
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    return line(QStringLiteral("Local Date and Time: ") + local.toString(format))
        + line(QStringLiteral("UTC   Date and Time: ") + utc.toString(format))
        + line(QStringLiteral("ActiveBias: %1 min").arg(bias));
}

QString qtGlobal()
{
    const char *order = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "Little Endian" : "Big Endian";
    return line(QStringLiteral("Qt Global"))
        + line(QStringLiteral("Qt version this object was linked against: ") + QLatin1String(QT_VERSION_STR))
        + line(QStringLiteral("Qt version currently used for execution:   ") + QLatin1String(qVersion()))
        + line(QStringLiteral("Qt %1 based version.").arg(QGuiApplication::platformName()))
        + line(QStringLiteral("Endianess detected by Qt:                  ") + QLatin1String(order))
        + line(QStringLiteral("Pointer size QSysInfo::Wordsize   %1bits").arg(int(QSysInfo::WordSize)))
        + line(QStringLiteral("Pointer size QT_POINTER_SIZE      %1bytes").arg(QT_POINTER_SIZE));
}

QString qtCoreApplication()
{
    QString info = line(QStringLiteral("QCoreApplication:"))
        + line(QStringLiteral("Application Version:  ") + QCoreApplication::applicationVersion())
        + line(QStringLiteral("Application Name:     ") + QCoreApplication::applicationName())
        + line(QStringLiteral("Application DirPath:  ") + QCoreApplication::applicationDirPath())
        + line(QStringLiteral("Application FilePath: ") + QCoreApplication::applicationFilePath())
        + line(QStringLiteral("Application PID:      %1").arg(QCoreApplication::applicationPid()))
        + line(QStringLiteral("Organization Domain:  ") + QCoreApplication::organizationDomain())
        + line(QStringLiteral("Organization Name:    ") + QCoreApplication::organizationName());
    return info + libraryPathLines(QCoreApplication::libraryPaths());
}

QString qtLocale()
{
    const QLocale locale = QLocale::system();
    QString system = QStringLiteral("unknown");
    if (locale.measurementSystem() == QLocale::MetricSystem)
        system = QStringLiteral("MetricSystem");
    else if (locale.measurementSystem() == QLocale::ImperialUSSystem)
        system = QStringLiteral("ImperialSystem");
    return line(QStringLiteral("QLocale"))
        + line(QStringLiteral("Country:          ") + QLocale::countryToString(locale.country()))
        + line(QStringLiteral("Language:         ") + QLocale::languageToString(locale.language()))
        + line(QStringLiteral("Measuring System: ") + system);
}

QString qtScreens()
{
    QString info = line(QStringLiteral("QScreen"));
    int number = 1;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QSizeF mm = screen->physicalSize();
        info += line(QStringLiteral("#%1").arg(number++));
        info += line(QStringLiteral("  Name: %1").arg(screen->name()));
        info += line(QStringLiteral("  Physical DPI x: %1  y: %2")
                         .arg(screen->physicalDotsPerInchX())
                         .arg(screen->physicalDotsPerInchY()));
        info += line(QStringLiteral("  Logical  DPI x: %1  y: %2")
                         .arg(screen->logicalDotsPerInchX())
                         .arg(screen->logicalDotsPerInchY()));
        info += line(QStringLiteral("  devicePixelRatio: %1").arg(screen->devicePixelRatio()));
        info += line(QStringLiteral("  RefreshRate: %1 Hz").arg(screen->refreshRate()));
        info += physicalSizeLines(mm);
        info += line(QStringLiteral("  Size (width x height): %1 x %2").arg(screen->size().width()).arg(screen->size().height()));
        info += line(QStringLiteral("  Color depth: %1").arg(screen->depth()));
        info += line(QStringLiteral("  Orientation: %1").arg(int(screen->orientation())));
        info += line(QStringLiteral("  Native Orientation: %1").arg(int(screen->nativeOrientation())));
        info += line(QStringLiteral("  Primary Orientation: %1").arg(int(screen->primaryOrientation())));
    }
    return info;
}

QString qtDesktop()
{
    // The desktop's geometry through QScreen (the desktop widget's own queries are gone in
    // later Qt): index -1 is the primary screen.
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    const int count = screens.size();
    QString info = line(QStringLiteral("QDesktopWidget"))
        + line(QStringLiteral("Number of screens:  %1").arg(count))
        + line(QStringLiteral("Primary screen:     #%1").arg(qMax(0, screens.indexOf(primary))));
    auto screenLine = [&](QScreen *screen, const QString &head) {
        const QRect available = screen ? screen->availableGeometry() : QRect();
        const QRect whole = screen ? screen->geometry() : QRect();
        return line(head + QStringLiteral(" available Geometry ") + geometry(available)
                    + QStringLiteral("   screen Geometry ") + geometry(whole));
    };
    for (int i = 0; i < count; ++i)
        info += screenLine(screens.at(i), QStringLiteral("Screen #%1:").arg(i));
    info += screenLine(primary, QStringLiteral("Screen -1:"));
    const bool isVirtual = primary && primary->virtualSiblings().size() > 1;
    info += line(QStringLiteral("isVirtualDesktop:   %1").arg(isVirtual ? 1 : 0));
    if (isVirtual) {
        const QRect frame = primary->virtualGeometry();
        info += line(QStringLiteral("Virtual Desktop Geometry: width: %1, height %2")
                         .arg(frame.width(), 5)
                         .arg(frame.height(), 5));
    }
    return info;
}

QString qtDesktopServices()
{
    static const struct
    {
        QStandardPaths::StandardLocation location;
        const char *first;
        const char *second;
    } rows[] = {
        {QStandardPaths::DesktopLocation, "Desktop:                   ", "Desktop [displayName]      "},
        {QStandardPaths::DocumentsLocation, "Documents:                 ", "Documents [displayName]    "},
        {QStandardPaths::HomeLocation, "Home:                      ", "Home [displayName]         "},
        {QStandardPaths::AppLocalDataLocation, "Data:                      ", "Data [displayName]         "},
        {QStandardPaths::TempLocation, "Temp:                      ", "Temp [displayName]         "},
        {QStandardPaths::ApplicationsLocation, "Applications:              ", "Applications [displayName] "},
        {QStandardPaths::FontsLocation, "Fonts:                     ", "Fonts [displayName]        "},
    };
    QString info = line(QStringLiteral("QDesktopServices")) + line(QStringLiteral("HomeLocation"));
    for (const auto &row : rows) {
        info += line(QLatin1String(row.first) + QStandardPaths::writableLocation(row.location));
        info += line(QLatin1String(row.second) + QStandardPaths::displayName(row.location));
    }
    return info;
}

QString qtPrinterInfo()
{
    QString info = line(QStringLiteral("QPrinterInfo")) + line(QStringLiteral("Available printers:"));
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        return info + line(QStringLiteral("    <None>"));
    for (const QPrinterInfo &printer : printers)
        info += line(QStringLiteral("   %1").arg(printer.printerName())
                     + (printer.isDefault() ? QStringLiteral("    [default printer]") : QString()));
    return info;
}

QString qtHostInfo()
{
    return line(QStringLiteral("QHostInfo"))
        + line(QStringLiteral("Local host name:   %1").arg(QHostInfo::localHostName()))
        + line(QStringLiteral("Local domain name: %1").arg(QHostInfo::localDomainName()));
}

QString qtSystemEnvironment()
{
    QString info = line(QStringLiteral("System environemnt (QProcess::systemEnvironment()):"));
    for (const QString &entry : QProcess::systemEnvironment())
        info += line(QStringLiteral("  %1").arg(maskedEnvironmentEntry(entry)));
    return info;
}

} // namespace quorvel::SystemInfo
