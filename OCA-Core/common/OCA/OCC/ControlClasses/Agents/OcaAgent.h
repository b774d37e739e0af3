#pragma once

#include "OcaRoot.h"

class OcaBlock;

// Base of the objects outside the signal flow: a label and the owning block.
class ASTREL_EXPORT OcaAgent : public OcaRoot
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 2, { 1, 2 } };

    OcaAgent(unsigned int objectNumber, bool lockable, OcaString const &role);
    ~OcaAgent() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    // Called by the block that takes the agent in (or lets it go, with null).
    virtual void SetOwner(OcaBlock *owner);

    OcaStatus GetLabel(OcaString &label) const;
    OcaStatus SetLabel(OcaString const &label);
    OcaStatus GetOwner(unsigned int &owner) const;

    static OcaPropertyDescriptor const &GetLabelPropertyDescriptor();
    static OcaPropertyDescriptor const &GetOwnerPropertyDescriptor();

private:
    OcaString m_label;
    OcaBlock *m_owner = nullptr;
};
