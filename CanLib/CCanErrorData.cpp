#include "CCanErrorData.h"

namespace quorvel::RemLib::CanLib {

void CCanErrorData::registerType()
{
    static const int id = qRegisterMetaType<CCanErrorData>("CCanErrorData");
    Q_UNUSED(id)
}

CCanErrorData::CCanErrorData()
{
    registerType();
}

CCanErrorData::CCanErrorData(const QString &message, ErrorCode code)
    : m_errorCode(code)
    , m_errorMessage(message)
{
    registerType();
}

CCanErrorData::CCanErrorData(const QString &message, const QString &module,
                             const QString &method, ErrorCode code, const QString &helpIndex)
    : m_errorCode(code)
    , m_errorMessage(message)
    , m_helpIndex(helpIndex)
    , m_method(method)
    , m_module(module)
{
    registerType();
}

CCanErrorData::CCanErrorData(const CCanErrorData &other)
    : QObject()
    , m_errorCode(other.m_errorCode)
    , m_errorMessage(other.m_errorMessage)
    , m_helpIndex(other.m_helpIndex)
    , m_method(other.m_method)
    , m_module(other.m_module)
{
}

CCanErrorData &CCanErrorData::operator=(const CCanErrorData &other)
{
    m_errorCode = other.m_errorCode;
    m_errorMessage = other.m_errorMessage;
    m_helpIndex = other.m_helpIndex;
    m_method = other.m_method;
    m_module = other.m_module;
    return *this;
}

CCanErrorData::~CCanErrorData() = default;

} // namespace quorvel::RemLib::CanLib
