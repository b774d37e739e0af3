#include "OcaVersion.h"

#include <cstdio>

OcaString OcaVersion::ToString() const
{
    char text[96];
    std::snprintf(text, sizeof(text), "version: %u.%02u.%04u,component: %u", m_major, m_minor,
                  m_build, static_cast<unsigned int>(static_cast<unsigned short>(m_component)));
    return OcaString(text);
}
