#include "DummyLogger.h"

void DummyLogger::LogMessage(std::uint8_t, const char *, const char *, std::uint32_t, const char *,
                             ...)
{ }

void DummyLogger::SetLogLevel(std::uint8_t) { }

bool DummyLogger::AddLogger(IOcfLogger &)
{
    return false;
}

bool DummyLogger::RemoveLogger(IOcfLogger &)
{
    return false;
}
