#pragma once

#include "astrel_global.h"

// The OCP.1 platform layer. For now: the byte-order conversions between host order and the
// big-endian network order of OCP.1.
class ASTREL_EXPORT Ocp1HostInterface
{
public:
    static unsigned short ConvertFromNetworkOrderToHostByteOrder(unsigned short value);
    static unsigned int ConvertFromNetworkOrderToHostByteOrder(unsigned int value);
    static unsigned long long ConvertFromNetworkOrderToHostByteOrder(unsigned long long value);
    static unsigned short ConvertFromHostByteOrderToNetworkOrder(unsigned short value);
    static unsigned int ConvertFromHostByteOrderToNetworkOrder(unsigned int value);
    static unsigned long long ConvertFromHostByteOrderToNetworkOrder(unsigned long long value);
};
