#include "Ocp1HostInterface.h"

#include "HostInterfaceByteOrder.h"

unsigned short Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(unsigned short value)
{
    return ConvertToHostByteOrderShort(value);
}

unsigned int Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(unsigned int value)
{
    return ConvertToHostByteOrderLong(value);
}

unsigned long long Ocp1HostInterface::ConvertFromNetworkOrderToHostByteOrder(
    unsigned long long value)
{
    return ConvertToHostByteOrderLongLong(value);
}

unsigned short Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(unsigned short value)
{
    return ConvertToNetworkByteOrderShort(value);
}

unsigned int Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(unsigned int value)
{
    return ConvertToNetworkByteOrderLong(value);
}

unsigned long long Ocp1HostInterface::ConvertFromHostByteOrderToNetworkOrder(
    unsigned long long value)
{
    return ConvertToNetworkByteOrderLongLong(value);
}
