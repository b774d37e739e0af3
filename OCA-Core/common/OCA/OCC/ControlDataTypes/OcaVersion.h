#pragma once

#include "OcaComponent.h"
#include "OcaCompound.h"
#include "astrel_global.h"

// A version number of a device component.
class ASTREL_EXPORT OcaVersion : public OcaCompound<OcaVersion>
{
public:
    OcaVersion() = default;
    OcaVersion(unsigned int major, unsigned int minor, unsigned int build, OcaComponent component)
        : m_major(major)
        , m_minor(minor)
        , m_build(build)
        , m_component(component)
    { }

    unsigned int GetMajor() const { return m_major; }
    void SetMajor(unsigned int value) { m_major = value; }
    unsigned int GetMinor() const { return m_minor; }
    void SetMinor(unsigned int value) { m_minor = value; }
    unsigned int GetBuild() const { return m_build; }
    void SetBuild(unsigned int value) { m_build = value; }
    OcaComponent GetComponent() const { return m_component; }
    void SetComponent(OcaComponent value) { m_component = value; }

    // "version: major.minor.build,component: number".
    OcaString ToString() const override;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaVersion::m_major, "major"),
                               OcaField(&OcaVersion::m_minor, "minor"),
                               OcaField(&OcaVersion::m_build, "build"),
                               OcaField(&OcaVersion::m_component, "component"));
    }

private:
    unsigned int m_major = GetDefaultValue<unsigned int>();
    unsigned int m_minor = GetDefaultValue<unsigned int>();
    unsigned int m_build = GetDefaultValue<unsigned int>();
    OcaComponent m_component = GetDefaultValue<OcaComponent>();
};
