// Base behaviour of the interface contract and the common result texts.
#include "CCanInterface.h"

namespace quorvel::Carnit {

const char *const CCanInterface::m_errorCommonRcStrings[11] = {
    QT_TRANSLATE_NOOP("QObject", "OK - no error."),
    QT_TRANSLATE_NOOP("QObject", "Interface already opened."),
    QT_TRANSLATE_NOOP("QObject", "Interface not opened."),
    QT_TRANSLATE_NOOP("QObject", "Interface not connected."),
    QT_TRANSLATE_NOOP("QObject", "Receive queue empty."),
    QT_TRANSLATE_NOOP("QObject", "CAN Baudrate not supported."),
    QT_TRANSLATE_NOOP("QObject",
                      "No configuration change allowed on opened interface. First close it."),
    QT_TRANSLATE_NOOP("QObject", "Change of pluign name not allowed."),
    QT_TRANSLATE_NOOP("QObject", "Conversion string to enumeration failed."),
    QT_TRANSLATE_NOOP("QObject", "Conversion string to host address failed."),
    QT_TRANSLATE_NOOP("QObject", "Conversion enumeration to string failed."),
};

QString CCanInterface::m_errorCommonRcStringsTr[11];

CCanInterface::CCanInterface()
    : QObject(nullptr)
{
}

CCanInterface::~CCanInterface() = default;

int CCanInterface::setSpyHandler(SpyHandler handler)
{
    m_spyHandler = handler;
    return 0;
}

CCommonInfo &CCanInterface::commonInfo()
{
    return m_commonInfo;
}

int CCanInterface::setCommonInfo(const CCommonInfo &info)
{
    if (isOpened())
        return ConfigChangeWhileOpen;
    m_commonInfo = info;
    return OK;
}

QString CCanInterface::commonErrorCodeToString(int code)
{
    if (code < OK || code > EnumToStringFailed)
        return QString();
    return m_errorCommonRcStringsTr[code];
}

void CCanInterface::retranslateCommonErrorStrings()
{
    for (int i = 0; i < 11; ++i)
        m_errorCommonRcStringsTr[i] = QObject::tr(m_errorCommonRcStrings[i]);
}

void CCanInterface::spy(bool transmitted, const CCanMessage &message) const
{
    if (m_spyHandler)
        m_spyHandler(*this, transmitted, message);
}

} // namespace quorvel::Carnit
