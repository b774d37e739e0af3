#pragma once

#include "astrel_global.h"

// The 64-bit time of day in NTP timestamp form: seconds since 1900-01-01 in the high 32 bits,
// the fraction of a second in units of 2^-32 in the low 32 bits. Local time.

ASTREL_EXPORT unsigned long long CreateTimeOfDay(unsigned short year, unsigned char month,
                                                 unsigned char day, unsigned char hour,
                                                 unsigned char minute, unsigned char second,
                                                 unsigned int fraction);

ASTREL_EXPORT bool ParseTimeOfDay(unsigned long long timeOfDay, unsigned short &year,
                                  unsigned char &month, unsigned char &day, unsigned char &hour,
                                  unsigned char &minute, unsigned char &second,
                                  unsigned int &fraction);
