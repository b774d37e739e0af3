#pragma once

#include "strund_global.h"

#include <QThread>

namespace quorvel {
namespace CoreLib {
namespace OstraHttpCom {

// Base of the worker threads of this library.
class STRUND_EXPORT CThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;
};

} // namespace OstraHttpCom
} // namespace CoreLib
} // namespace quorvel
