#pragma once

#include "OcaCompound.h"
#include "OcaString.h"

// Maker, name and version of a device model.
class OcaModelDescription : public OcaCompound<OcaModelDescription>
{
public:
    OcaModelDescription() = default;
    OcaModelDescription(OcaString const &manufacturer, OcaString const &name,
                        OcaString const &version)
        : m_manufacturer(manufacturer)
        , m_name(name)
        , m_version(version)
    { }

    OcaString const &GetManufacturer() const { return m_manufacturer; }
    void SetManufacturer(OcaString const &value) { m_manufacturer = value; }
    OcaString const &GetName() const { return m_name; }
    void SetName(OcaString const &value) { m_name = value; }
    OcaString const &GetVersion() const { return m_version; }
    void SetVersion(OcaString const &value) { m_version = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaModelDescription::m_manufacturer, "manufacturer"),
                               OcaField(&OcaModelDescription::m_name, "name"),
                               OcaField(&OcaModelDescription::m_version, "version"));
    }

private:
    OcaString m_manufacturer;
    OcaString m_name;
    OcaString m_version;
};
