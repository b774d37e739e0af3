#pragma once

#include "OcaMethodTable.h"

// Defines Class::Execute over the method table of its level (the last argument) (other levels to
// Base) and Class::GetClassID and GetClassVersion (Base's version).
#define OCA_DEFINE_CLASS_LEVEL(Class, Base, ...)                                                   \
    OcaStatus Class::Execute(IOcaReader const &reader, IOcaWriter const &writer,                   \
                             unsigned short sessionID, OcaMethodID const &methodID,                \
                             OcaMessageParameters const &parameters, OcaMessageResponse *response) \
    {                                                                                              \
        OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };    \
        return OcaExecuteLevel<Class, Base>(*this, call, __VA_ARGS__);                             \
    }                                                                                              \
    OcaClassID const &Class::GetClassID() const                                                    \
    {                                                                                              \
        return OcaClassIDOf<CLASS_ID>();                                                           \
    }                                                                                              \
    unsigned short Class::GetClassVersion() const                                                  \
    {                                                                                              \
        return Base::GetClassVersion();                                                            \
    }
