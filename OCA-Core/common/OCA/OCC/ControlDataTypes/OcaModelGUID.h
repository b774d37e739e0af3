#pragma once

#include "OcaBlobFixedLen.h"
#include "OcaCompound.h"
#include "astrel_global.h"

// The model of a device: a reserved byte, a 3-byte manufacturer code and a 4-byte model code.
class ASTREL_EXPORT OcaModelGUID : public OcaCompound<OcaModelGUID>
{
public:
    OcaModelGUID() = default;
    OcaModelGUID(OcaBlobFixedLen<3> const &mfrCode, OcaBlobFixedLen<4> const &modelCode)
        : m_mfrCode(mfrCode)
        , m_modelCode(modelCode)
    { }
    // Bits 55-32 give the manufacturer code, bits 31-0 the model code; bits 63-56 are ignored.
    explicit OcaModelGUID(unsigned long long value);

    OcaBlobFixedLen<1> const &GetReserved() const { return m_reserved; }
    OcaBlobFixedLen<3> const &GetMfrCode() const { return m_mfrCode; }
    OcaBlobFixedLen<4> const &GetModelCode() const { return m_modelCode; }
    // The inverse of the 64-bit constructor; bits 63-56 are 0.
    unsigned long long ToUint64() const;

    // The reserved byte is not printed.
    OcaString ToString() const override;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaModelGUID::m_reserved, "reserved"),
                               OcaField(&OcaModelGUID::m_mfrCode, "mfrCode"),
                               OcaField(&OcaModelGUID::m_modelCode, "modelCode"));
    }

private:
    OcaBlobFixedLen<1> m_reserved;
    OcaBlobFixedLen<3> m_mfrCode;
    OcaBlobFixedLen<4> m_modelCode;
};
