// The loader's stream ident.
#include "CCanStreamIdent.h"

namespace quorvel::RemLib::CanLib::CanStream {

CCanStreamIdent::CCanStreamIdent(LoaderType loaderType, quint8 loaderVersion, quint8 hardwareType,
                                 quint32 bufferSize)
    : m_loaderType(loaderType)
    , m_loaderVersion(loaderVersion)
    , m_hardwareType(hardwareType)
    , m_bufferSize(bufferSize)
{ }

bool CCanStreamIdent::operator==(const CCanStreamIdent &other) const
{
    return m_loaderType == other.m_loaderType && m_loaderVersion == other.m_loaderVersion &&
        m_hardwareType == other.m_hardwareType && m_bufferSize == other.m_bufferSize;
}

void CCanStreamIdent::setLoaderType(quint8 type)
{
    switch (type) {
    case LoaderB:
    case LoaderC:
    case LoaderJ:
        m_loaderType = LoaderType(type);
        break;
    default:
        m_loaderType = LoaderNone;
    }
}

void CCanStreamIdent::setBufferBlockCount(quint32 blocks)
{
    if (blocks == 0)
        blocks = 4;
    m_bufferSize = blocks < 4096 ? blocks * 16 : 65535;
}

} // namespace quorvel::RemLib::CanLib::CanStream
