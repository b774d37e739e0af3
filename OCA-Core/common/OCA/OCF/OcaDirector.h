#pragma once

#include "astrel_global.h"

class OcaBuilder;

// Runs a builder's steps in the fixed order, stopping at the first that fails.
class ASTREL_EXPORT OcaDirector
{
public:
    OcaDirector(OcaBuilder &builder, unsigned short numberOfEvents, bool libraryFlag,
                bool secureControl);
    virtual ~OcaDirector() = default;

    bool ConstructObjects() const;
    bool DestructObjects() const;

private:
    OcaBuilder &m_builder;
    unsigned short m_numberOfEvents;
    bool m_libraryFlag;
    bool m_secureControl;
};
