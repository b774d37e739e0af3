#include "OcaBasicSensor.h"

#include "OcaClassLevel.h"

OcaBasicSensor::OcaBasicSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                               OcaList<OcaPort> const &ports)
    : OcaSensor(objectNumber, lockable, role, ports)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaBasicSensor, OcaSensor, OcaMethodTable<OcaBasicSensor> { nullptr, 0 })
