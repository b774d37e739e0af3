#include "COcaLogger.h"

namespace quorvel::RemLib::OcaLib {

COcaLogger::COcaLogger() = default;

COcaLogger::~COcaLogger() = default;

void COcaLogger::LogInternal(std::uint8_t, const std::string &) { }

} // namespace quorvel::RemLib::OcaLib
