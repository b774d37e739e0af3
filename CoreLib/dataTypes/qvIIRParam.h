#pragma once

#include <QtGlobal>

namespace quorvel::CoreLib::DataTypes {

// One filter stage of a Tarvex data set (IIR and trim stages alike); 16 bytes in the blob.
struct qvIIRParam
{
    quint32 m_type = 0;
    float m_frequency = 0.0f;
    float m_q = 0.0f;
    float m_gain = 0.0f;
};

} // namespace quorvel::CoreLib::DataTypes
