// Texts of the plug-in module's result codes.
#include "CCarnitError.h"

namespace quorvel::Carnit {

const char *const CCarnitError::m_errorStrings[12] = {
    QT_TR_NOOP("OK - no error"),
    QT_TR_NOOP("Interface name already exists"),
    QT_TR_NOOP("Plugin is not loaded or not available"),
    QT_TR_NOOP("Plugin is already loaded"),
    QT_TR_NOOP("Plugin/Library file not found"),
    QT_TR_NOOP("Plugin/Library identification failed"),
    QT_TR_NOOP("Error while loading plugin"),
    QT_TR_NOOP("No CAN Interface plugin"),
    QT_TR_NOOP("Plugin ID conflict"),
    QT_TR_NOOP("Unknown filter for enumeration of interface plugins"),
    QT_TR_NOOP("Plugin name not found"),
    QT_TR_NOOP("Create interface object instance failed"),
};
QString CCarnitError::m_errorStringsTr[12];
const char *const CCarnitError::m_unknownErrString = QT_TR_NOOP("unknown error");
QString CCarnitError::m_unknownErrStringTr;

void CCarnitError::retranslateErrorStrings()
{
    m_unknownErrStringTr = tr(m_unknownErrString);
    for (int i = 0; i < 12; ++i)
        m_errorStringsTr[i] = tr(m_errorStrings[i]);
}

QString CCarnitError::errorString(EErrorCode code)
{
    if (code > OK || code < CreateInterfaceFailed)
        return m_unknownErrStringTr;
    return m_errorStringsTr[-int(code)];
}

} // namespace quorvel::Carnit
