#pragma once

#include "OcaCompound.h"

// The one mechanism of the construction-parameter records: a record's wire form is its base
// record's, then its own fields in the order of Derived::Fields() (member, label). A failed
// read sets the record's own fields back to their defaults, read or not; a base part that
// was read keeps its values, one that failed has reset its own; the cursor and the bytes
// left go back to where the read started. Nothing after the last field is read.
template<typename Derived, typename Base> class OcaConstructionRecord : public Base
{
public:
    // The record class whose fields this level adds.
    using Record = Derived;

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override
    {
        Base::Marshal(cursor, writer);
        OcaFieldList::Marshal(Self(), Derived::Fields(), cursor, writer);
    }
    unsigned int GetSize(IOcaWriter const &writer) const override
    {
        return Base::GetSize(writer) + OcaFieldList::GetSize(Self(), Derived::Fields(), writer);
    }
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override
    {
        OcaReadGuard guard(bytesLeft, cursor);
        Derived &self = static_cast<Derived &>(*this);
        if (Base::Unmarshal(bytesLeft, cursor, reader) &&
            OcaFieldList::Unmarshal(self, Derived::Fields(), bytesLeft, cursor, reader)) {
            return guard.Commit();
        }
        Derived const defaults;
        std::apply([&](auto const &...f) { ((self.*(f.member) = defaults.*(f.member)), ...); },
                   Derived::Fields());
        return false;
    }

private:
    Derived const &Self() const { return static_cast<Derived const &>(*this); }
};

// Below the root record: nothing on the wire.
class OcaConstructionRecordBase : public IOcaMarshal
{
public:
    void Marshal(unsigned char **, IOcaWriter const &) const override { }
    bool Unmarshal(unsigned int &, unsigned char const **, IOcaReader const &) override
    {
        return true;
    }
    unsigned int GetSize(IOcaWriter const &) const override { return 0; }
};
