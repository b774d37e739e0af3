#include "OcaSignalOutput.h"

#include "OcaClassLevel.h"

OcaSignalOutput::OcaSignalOutput(unsigned int objectNumber, bool lockable, OcaString const &role,
                                 OcaList<OcaPort> const &ports)
    : OcaActuator(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaSignalOutput, OcaActuator, OcaMethodTable<OcaSignalOutput> { nullptr, 0 })
