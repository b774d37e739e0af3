#pragma once

#include "OcaPropertyDescriptor.h"

// Defines Class::Get<Name>PropertyDescriptor(): the descriptor built once on first use.
// Method IDs 0.0 stand for "no getter" or "no setter".
#define OCA_DEFINE_PROPERTY_DESCRIPTOR(Class, Name, Level, Index, Type, GetterLevel, GetterIndex,  \
                                       SetterLevel, SetterIndex)                                   \
    OcaPropertyDescriptor const &Class::Get##Name##PropertyDescriptor()                            \
    {                                                                                              \
        static OcaPropertyDescriptor const descriptor(OcaPropertyID(Level, Index), Type,           \
                                                      OcaMethodID(GetterLevel, GetterIndex),       \
                                                      OcaMethodID(SetterLevel, SetterIndex));      \
        return descriptor;                                                                         \
    }
