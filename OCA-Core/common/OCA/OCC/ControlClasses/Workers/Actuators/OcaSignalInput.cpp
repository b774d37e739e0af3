#include "OcaSignalInput.h"

#include "OcaClassLevel.h"

OcaSignalInput::OcaSignalInput(unsigned int objectNumber, bool lockable, OcaString const &role,
                               OcaList<OcaPort> const &ports)
    : OcaActuator(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaSignalInput, OcaActuator, OcaMethodTable<OcaSignalInput> { nullptr, 0 })
