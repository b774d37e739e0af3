#pragma once

#include "CqvOcaClearSettings.h"

#include <functional>

// The maker's clear-settings agent of a simulated amplifier: hands each clear word to the
// device, which restores the defaults of the objects the flag names.
class AmpClearSettings : public CqvOcaClearSettings
{
public:
    AmpClearSettings(unsigned int objectNumber, OcaString const &role,
                     std::function<OcaStatus(unsigned int)> clear)
        : CqvOcaClearSettings(objectNumber, true, role)
        , m_clear(std::move(clear))
    { }
    OcaStatus DoClear(unsigned int clearWord) override { return m_clear(clearWord); }

private:
    std::function<OcaStatus(unsigned int)> m_clear;
};
