#include "OcaModelGUID.h"

OcaModelGUID::OcaModelGUID(unsigned long long value)
{
    for (int i = 0; i < 3; ++i) {
        m_mfrCode.GetData()[i] = static_cast<unsigned char>(value >> (48 - 8 * i));
    }
    for (int i = 0; i < 4; ++i) {
        m_modelCode.GetData()[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

unsigned long long OcaModelGUID::ToUint64() const
{
    unsigned long long value = 0;
    for (int i = 0; i < 3; ++i) {
        value = (value << 8) | m_mfrCode.GetData()[i];
    }
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | m_modelCode.GetData()[i];
    }
    return value;
}

OcaString OcaModelGUID::ToString() const
{
    OcaString text;
    OcaAppendField(text, "mfrCode", m_mfrCode);
    text += OcaString(",");
    OcaAppendField(text, "modelCode", m_modelCode);
    return text;
}
