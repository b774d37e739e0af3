// Ethernet box interface: result and interface-error texts, and the debug trace.
#include "CInterfaceOstra.h"

#include "OstraNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdarg>
#include <cstdio>

namespace quorvel::Carnit {

const char *const CInterfaceOstra::m_type = "Ostra";

const char *const CInterfaceOstra::m_errorRcStrings[10] = {
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "Create TCP socket failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "Create UDP socket failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "No IP socket for this operation."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "TCP connect failed. Ostra not connected or used by another program."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "UDP bind failed. Interface maybe used by another program."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "Unknown protocol (neither TCP nor UDP)."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "Allocation of CAN message queue failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "Transmit RM Framer failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "Transmit socket failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "Attempt to send when having no TCP connection."),
};

#define OSTRA_NET_REASONS                                                                      \
    "\n\nPossible reasons:\n- network cable disconnected or broken\n- no powered network "     \
    "interface or amplifier connected\n\nPlease check connection and devices, then press OK."
#define OSTRA_CAN_REASONS                                                                      \
    "\n\nPossible reasons:\n- CAN or network cable disconnected or broken\n- no powered device " \
    "connected\n- another software on the CAN bus uses the same master setting\n\nPlease check " \
    "connection and amplifiers, then press OK."

const char *const CInterfaceOstra::m_errorIfcSigStrings[12] = {
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra", "\n\nTCP connection lost." OSTRA_NET_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nDeframer wrong checksum." OSTRA_NET_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nRx queue full.\n\nPossible reasons:\n- CAN bus load too heavy\n\nPlease "
                      "reduce CAN bus load by closing views. Views producing heavy load are e.g. "
                      "Service view and Devices view or Remote views with a large number of "
                      "controls."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nRead from socket failed." OSTRA_NET_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nTCP connection not established." OSTRA_NET_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nOstra CAN buffer overflow." OSTRA_CAN_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nOstra CAN transmit timeout." OSTRA_CAN_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nOstra CAN error counter overflow." OSTRA_CAN_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nOstra CAN bus off error." OSTRA_NET_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nOstra TCP syntax error." OSTRA_NET_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nOstra TCP format error." OSTRA_NET_REASONS),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceOstra",
                      "\n\nOstra TCP buffer overflow." OSTRA_NET_REASONS),
};

QString CInterfaceOstra::m_errorRcStringsTr[10];
QString CInterfaceOstra::m_errorIfcSigStringsTr[12];

void CInterfaceOstra::retranslateErrorStrings()
{
    CCanInterface::retranslateCommonErrorStrings();
    for (int i = 0; i < 10; ++i)
        m_errorRcStringsTr[i] =
            QCoreApplication::translate("quorvel::Carnit::CInterfaceOstra", m_errorRcStrings[i]);
    for (int i = 0; i < 12; ++i)
        m_errorIfcSigStringsTr[i] = QCoreApplication::translate(
            "quorvel::Carnit::CInterfaceOstra", m_errorIfcSigStrings[i]);
}

QString CInterfaceOstra::errorCodeToString(int code)
{
    if (code >= 0 && code <= 10)
        return commonErrorCodeToString(code);
    if (code >= 100 && code <= 109)
        return m_errorRcStringsTr[code - 100];
    return QString();
}

QString CInterfaceOstra::interfaceErrorToString(int code)
{
    if (code >= 0 && code <= 11)
        return m_errorIfcSigStringsTr[code];
    return QString();
}

// A unique name as a file name: no separators or control characters, at most 64 characters.
static QString traceFileName(const QString &uniqueName)
{
    QString name = ostraSafeName(uniqueName.left(64));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name + QLatin1String(".txt");
}

QString CInterfaceOstra::traceFilePath() const
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return base + QLatin1String("/logs/") + traceFileName(m_commonInfo.uniqueName());
}

void CInterfaceOstra::trace(const char *format, ...) const
{
    if (!m_logEnabled)
        return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    const QString path = traceFilePath();
    if (path.startsWith(QLatin1String("/logs/")))
        return; // no writable location: never the working directory
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    file.write(line);
    file.write("\n");
}

} // namespace quorvel::Carnit
