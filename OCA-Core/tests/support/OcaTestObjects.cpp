#include "OcaTestObjects.h"

OcaList<OcaPort> TestPorts(unsigned int owner,
                           std::initializer_list<std::pair<OcaPortMode, unsigned short>> ids)
{
    OcaList<OcaPort> ports;
    for (auto const &id : ids) {
        ports.Add(OcaPort(owner, OcaPortID(id.first, id.second), OcaString("port")));
    }
    return ports;
}
