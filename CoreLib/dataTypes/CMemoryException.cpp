#include "CMemoryException.h"

#include <QObject>

namespace quorvel::CoreLib {

CMemoryException::CMemoryException()
    : CMemoryException(true)
{
}

CMemoryException::CMemoryException(bool autoDelete)
    : CException(QObject::tr("Out of memory"), 0, autoDelete, QString())
{
}

} // namespace quorvel::CoreLib
