#pragma once

#include "OcaRoot.h"

// Base of the device's managers: a name, and registration with the device manager.
class ASTREL_EXPORT OcaManager : public OcaRoot
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 2, { 1, 3 } };

    OcaManager(unsigned int objectNumber, OcaString const &role, OcaString const &name);

    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    // Enters the device manager's list of managers; false when it is refused.
    virtual bool Initialize();
    // Leaves the list; always true.
    virtual bool Shutdown();

    OcaString const &GetName() const { return m_name; }

private:
    OcaString const m_name;
};
