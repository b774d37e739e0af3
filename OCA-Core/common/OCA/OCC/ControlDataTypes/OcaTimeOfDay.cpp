#include "OcaTimeOfDay.h"

#include <ctime>

namespace {
// Seconds from 1900-01-01 to 1970-01-01.
constexpr unsigned int NtpToUnixOffset = 2208988800u;
} // namespace

unsigned long long CreateTimeOfDay(unsigned short year, unsigned char month, unsigned char day,
                                   unsigned char hour, unsigned char minute, unsigned char second,
                                   unsigned int fraction)
{
    std::tm broken {};
    broken.tm_year = year - 1900;
    broken.tm_mon = month - 1;
    broken.tm_mday = day;
    broken.tm_hour = hour;
    broken.tm_min = minute;
    broken.tm_sec = second;
    broken.tm_isdst = -1;
    std::time_t const unixTime = std::mktime(&broken);
    unsigned int const seconds = static_cast<unsigned int>(unixTime) + NtpToUnixOffset;
    return (static_cast<unsigned long long>(seconds) << 32) | fraction;
}

bool ParseTimeOfDay(unsigned long long timeOfDay, unsigned short &year, unsigned char &month,
                    unsigned char &day, unsigned char &hour, unsigned char &minute,
                    unsigned char &second, unsigned int &fraction)
{
    fraction = static_cast<unsigned int>(timeOfDay & 0xFFFFFFFFu);
    std::time_t const unixTime =
        static_cast<unsigned int>(static_cast<unsigned int>(timeOfDay >> 32) - NtpToUnixOffset);
    std::tm broken {};
    if (!localtime_r(&unixTime, &broken)) {
        return false;
    }
    year = static_cast<unsigned short>(broken.tm_year + 1900);
    month = static_cast<unsigned char>(broken.tm_mon + 1);
    day = static_cast<unsigned char>(broken.tm_mday);
    hour = static_cast<unsigned char>(broken.tm_hour);
    minute = static_cast<unsigned char>(broken.tm_min);
    second = static_cast<unsigned char>(broken.tm_sec);
    return true;
}
