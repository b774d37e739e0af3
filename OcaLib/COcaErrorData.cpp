#include "COcaErrorData.h"

namespace quorvel::RemLib::OcaLib {

int COcaErrorData::m_metaId = 0;

COcaErrorData::COcaErrorData()
{
    registerMetaType();
}

COcaErrorData::COcaErrorData(QString message, ErrorCode code)
    : m_errorCode(code)
    , m_errorMessage(std::move(message))
{
    registerMetaType();
}

COcaErrorData::COcaErrorData(QString message, const QString &module, const QString &method,
                             ErrorCode code, QString helpIndex)
    : m_errorCode(code)
    , m_errorMessage(std::move(message))
    , m_helpIndex(std::move(helpIndex))
    , m_method(method)
    , m_module(module)
{
    registerMetaType();
}

COcaErrorData::COcaErrorData(const COcaErrorData &other)
    : QObject(nullptr)
    , m_errorCode(other.m_errorCode)
    , m_errorMessage(other.m_errorMessage)
    , m_helpIndex(other.m_helpIndex)
    , m_method(other.m_method)
    , m_module(other.m_module)
{ }

COcaErrorData &COcaErrorData::operator=(const COcaErrorData &other)
{
    m_errorCode = other.m_errorCode;
    m_errorMessage = other.m_errorMessage;
    m_helpIndex = other.m_helpIndex;
    m_method = other.m_method;
    m_module = other.m_module;
    return *this;
}

COcaErrorData::~COcaErrorData() = default;

void COcaErrorData::registerMetaType()
{
    if (m_metaId == 0) {
        m_metaId = qRegisterMetaType<COcaErrorData>("COcaErrorData");
    }
}

} // namespace quorvel::RemLib::OcaLib
