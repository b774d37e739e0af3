#include "COcaAppLogger.h"

#include <QtDebug>

namespace quorvel::TovanUpdate {

void COcaAppLogger::LogInternal(std::uint8_t, const std::string &line)
{
    qDebug("%s", line.c_str());
}

} // namespace quorvel::TovanUpdate
