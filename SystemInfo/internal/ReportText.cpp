// Line-building helpers of the Qt blocks.
#include "ReportText.h"

#include "qvSystemInfo.h"

#include <QDateTime>

#include <avahi-common/error.h>
#include <QRegularExpression>

#include <cmath>

namespace quorvel::SystemInfo::ReportText {

QString geometry(const QRect &rect)
{
    return QStringLiteral("width: %1, height: %2").arg(rect.width(), 5).arg(rect.height(), 5);
}

QString physicalSizeLines(const QSizeF &mm)
{
    const double diagonal = std::sqrt(mm.width() * mm.width() + mm.height() * mm.height());
    return QStringLiteral("  PhysicalSize (width x height): %1mm x %2mm  %3inch x %4inch")
               .arg(mm.width())
               .arg(mm.height())
               .arg(mm.width() / 25.4)
               .arg(mm.height() / 25.4)
        + sNewLine
        + QStringLiteral("                diagonal: %1mm %2inch").arg(diagonal).arg(diagonal / 25.4)
        + sNewLine;
}

QString libraryPathLines(const QStringList &paths)
{
    QString text = QStringLiteral("Library Paths:        ") + paths.value(0) + sNewLine;
    for (int i = 1; i < paths.size(); ++i)
        text += QString(22, QLatin1Char(' ')) + paths.at(i) + sNewLine;
    return text;
}

QString maskedEnvironmentEntry(const QString &entry)
{
    const int eq = entry.indexOf(QLatin1Char('='));
    if (eq < 0)
        return entry;
    const QString name = entry.left(eq);
    static const QRegularExpression secretName(QStringLiteral("PASS|SECRET|TOKEN|CREDENTIAL|API_KEY"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (secretName.match(name).hasMatch())
        return name + QStringLiteral("=********");
    // "scheme://user:password@host" keeps its scheme and host.
    static const QRegularExpression urlCredentials(QStringLiteral("(://)[^/@\\s]*:[^/@\\s]*@"));
    QString value = entry.mid(eq + 1);
    value.replace(urlCredentials, QStringLiteral("\\1****@"));
    return name + QLatin1Char('=') + value;
}

QString openGLBlock(bool hasOpenGL, bool hasOverlays, const COpenGLVersionInfo &version,
                    const QStringList &glStrings)
{
    QString info = QStringLiteral("#### QGLFormat #### \n");
    info += QStringLiteral("hasOpenGL         %1\n").arg(hasOpenGL ? 1 : 0);
    info += QStringLiteral("hasOpenGLOverlays %1\n").arg(hasOverlays ? 1 : 0);
    info += QStringLiteral("openGLVersionFlags 0x%1 %2\n")
                .arg(quint32(version.m_versionFlags), 0, 16)
                .arg(version.m_versionName);
    if (!hasOpenGL)
        return info;
    info += QStringLiteral("#### Direct OpenGL calls (using QGLWidget with default QGLFormat) ####\n");
    info += QStringLiteral("glGetString(GL_VERSION)  = %1\n").arg(glStrings.value(0));
    info += QStringLiteral("glGetString(GL_VENDOR)   = %1\n").arg(glStrings.value(1));
    info += QStringLiteral("glGetString(GL_RENDERER) = %1\n").arg(glStrings.value(2));
    info += QStringLiteral("glGetString(GL_EXTENSIONS) = %1\n").arg(glStrings.value(3));
    return info;
}

bool daemonVersionNumber(const QString &versionString, quint32 &number)
{
    static const QRegularExpression pattern(QStringLiteral("^avahi (\\d{1,5})\\.(\\d{1,2})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = pattern.match(versionString.trimmed());
    if (!m.hasMatch())
        return false;
    number = m.captured(1).toUInt() * 10000 + m.captured(2).toUInt() * 100 + m.captured(3).toUInt();
    return true;
}

int daemonAnswer(int clientError, const QString &versionString, quint32 &number)
{
    constexpr int kServiceNotRunning = -65563;
    constexpr int kUnknown = -65537;
    switch (clientError) {
    case AVAHI_OK:
        return daemonVersionNumber(versionString, number) ? 0 : kUnknown;
    case AVAHI_ERR_NO_DAEMON:
    case AVAHI_ERR_DBUS_ERROR:
    case AVAHI_ERR_DISCONNECTED:
    case AVAHI_ERR_ACCESS_DENIED:
    case AVAHI_ERR_TIMEOUT:
        return kServiceNotRunning;
    default:
        return kUnknown;
    }
}

QString daemonVersionText(quint32 number)
{
    return QStringLiteral("%1.%2.%3").arg(number / 10000).arg((number / 100) % 100).arg(number % 100);
}

qint64 activeBias(const QDateTime &local)
{
    // The local clock reading relabelled as UTC, counted to the true UTC instant.
    QDateTime relabelled = local;
    relabelled.setTimeSpec(Qt::UTC);
    return relabelled.secsTo(local.toTimeSpec(Qt::UTC)) / 60;
}

} // namespace quorvel::SystemInfo::ReportText
