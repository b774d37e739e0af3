#include "CRemoteModuleErrorData.h"

namespace quorvel::RemLib {

int CRemoteModuleErrorData::m_metaTypeId = 0;

void CRemoteModuleErrorData::registerMetaType()
{
    if (m_metaTypeId == 0)
        m_metaTypeId = qRegisterMetaType<CRemoteModuleErrorData>("CRemoteModuleErrorData");
}

CRemoteModuleErrorData::CRemoteModuleErrorData()
{
    registerMetaType();
}

CRemoteModuleErrorData::CRemoteModuleErrorData(const QString &errorMessage, ErrorCode code)
    : m_errorCode(code)
    , m_errorMessage(errorMessage)
{
    registerMetaType();
}

CRemoteModuleErrorData::CRemoteModuleErrorData(const QString &errorMessage,
                                               const QString &module, const QString &method,
                                               ErrorCode code, const QString &helpIndex)
    : m_errorCode(code)
    , m_errorMessage(errorMessage)
    , m_helpIndex(helpIndex)
    , m_method(method)
    , m_module(module)
{
    registerMetaType();
}

CRemoteModuleErrorData::CRemoteModuleErrorData(const CRemoteModuleErrorData &other)
    : QObject(nullptr)
    , m_errorCode(other.m_errorCode)
    , m_errorMessage(other.m_errorMessage)
    , m_helpIndex(other.m_helpIndex)
    , m_method(other.m_method)
    , m_module(other.m_module)
{
    registerMetaType();
}

CRemoteModuleErrorData &CRemoteModuleErrorData::operator=(const CRemoteModuleErrorData &other)
{
    m_errorCode = other.m_errorCode;
    m_errorMessage = other.m_errorMessage;
    m_helpIndex = other.m_helpIndex;
    m_method = other.m_method;
    m_module = other.m_module;
    return *this;
}

CRemoteModuleErrorData::~CRemoteModuleErrorData() = default;

QString CRemoteModuleErrorData::toDebugOutputString() const
{
    return QStringLiteral("Module: %1\nMethod: %2\nErrorCode %3\nMessage: %4")
        .arg(m_module, m_method, QString::number(m_errorCode), m_errorMessage);
}

} // namespace quorvel::RemLib
