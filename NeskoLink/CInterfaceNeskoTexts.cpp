// USB box interface: result and interface-error texts, field decoders and the diagnostic log.
#include "CInterfaceNesko.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdarg>
#include <cstdio>

namespace quorvel::Carnit {

const char *const CInterfaceNesko::m_type = "Nesko";

const char *const CInterfaceNesko::m_errorRcStrings[6] = {
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceNesko",
                      "Unknwon interface type (neither USB nor RS232)."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceNesko", "Allocation of CAN message queue failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceNesko", "Creation for COM Port Device failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceNesko", "Open for the COM Port failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceNesko", "Transmit RM Framer failed."),
    QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceNesko", "Write to COM Port failed."),
};

#define NESKO_USB_REASONS                                                                      \
    "\n\nPossible reasons:\n- USB cable disconnected or broken\n- computer is running in "     \
    "battery mode and the USB port does not provide sufficient power\n\nPlease check "         \
    "connection, then press OK."
#define NESKO_CAN_REASONS                                                                      \
    "\n\nPossible reasons:\n- USB cable disconnected or broken\n- no powered device "          \
    "connected\n- another software on the CAN bus uses the same master setting\n\nPlease check " \
    "connection and amplifiers, then press OK."
#define NESKO_TEXT(text) QT_TRANSLATE_NOOP("quorvel::Carnit::CInterfaceNesko", text)

const char *const CInterfaceNesko::m_errorIfcSigStrings[17] = {
    NESKO_TEXT("\n\nUnexpected disconnection of Nesko device." NESKO_USB_REASONS),
    NESKO_TEXT("\n\nDeframer wrong checksum." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nDeframer payload length exceeds buffer size." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nRx queue full.\n\nPossible reasons:\n- CAN bus load too heavy\n\nPlease "
               "reduce CAN bus load by closing views. Views producing heavy load are e.g. "
               "Service view and Devices view or Remote views with a large number of "
               "controls."),
    NESKO_TEXT("\n\nCould not set baudrate." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nCould not set Nesko active." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nCould not set feedback for Nesko." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nCould not set timestamp." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nCould not set channel ID." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nNo connection established to Nesko." NESKO_USB_REASONS),
    NESKO_TEXT("\n\nNesko CAN buffer overflow." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nNesko CAN transmit timeout." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nNesko CAN error counter overflow." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nNesko CAN bus off error." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nNesko USB/RS232 syntax error." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nNesko USB/RS232 format error." NESKO_CAN_REASONS),
    NESKO_TEXT("\n\nNesko USB/RS232 buffer overflow." NESKO_CAN_REASONS),
};

QString CInterfaceNesko::m_errorRcStringsTr[6];
QString CInterfaceNesko::m_errorIfcSigStringsTr[17];

void CInterfaceNesko::retranslateErrorStrings()
{
    CCanInterface::retranslateCommonErrorStrings();
    for (int i = 0; i < 6; ++i)
        m_errorRcStringsTr[i] =
            QCoreApplication::translate("quorvel::Carnit::CInterfaceNesko", m_errorRcStrings[i]);
    for (int i = 0; i < 17; ++i)
        m_errorIfcSigStringsTr[i] = QCoreApplication::translate(
            "quorvel::Carnit::CInterfaceNesko", m_errorIfcSigStrings[i]);
}

QString CInterfaceNesko::errorCodeToString(int code)
{
    if (unsigned(code) <= 10u)
        return commonErrorCodeToString(code);
    if (unsigned(code) - 100u <= 5u)
        return m_errorRcStringsTr[code - 100];
    return QString();
}

QString CInterfaceNesko::interfaceErrorToString(int code)
{
    if (unsigned(code) <= 16u)
        return m_errorIfcSigStringsTr[code];
    return QString();
}

// The unique name as a file name: separators and control characters replaced, at most
// 64 characters; never "." or "..".
QString CInterfaceNesko::logFilePath() const
{
    QString name = m_commonInfo.uniqueName().left(64);
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        return QString();
    return base + QLatin1String("/logs/") + name + QLatin1String(".txt");
}

int CInterfaceNesko::logit(const char *format, ...) const
{
    if (!m_logEnabled)
        return 0;
    const QString path = logFilePath();
    if (path.isEmpty())
        return -1; // no writable location: never the working directory
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return -1;
    file.write(line);
    file.write("\n");
    return 0;
}

} // namespace quorvel::Carnit
