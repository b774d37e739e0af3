#pragma once

#include "OcaReadGuard.h"
#include "OcaValueTemplates.h"

#include <tuple>

// One field of a compound value: the member and its label in the text form.
template<typename C, typename T> struct OcaFieldDef
{
    T C::*member;
    char const *label;
};

template<typename C, typename T>
constexpr OcaFieldDef<C, T> OcaField(T C::*member, char const *label)
{
    return { member, label };
}

// Operations over a tuple of OcaFieldDef, in field order.
namespace OcaFieldList {
template<typename C, typename Fields>
void Marshal(C const &object, Fields const &fields, unsigned char **cursor,
             IOcaWriter const &writer)
{
    std::apply([&](auto const &...f) { (MarshalValue(object.*(f.member), cursor, writer), ...); },
               fields);
}

template<typename C, typename Fields>
unsigned int GetSize(C const &object, Fields const &fields, IOcaWriter const &writer)
{
    return std::apply(
        [&](auto const &...f) { return (0u + ... + GetSizeValue(object.*(f.member), writer)); },
        fields);
}

// Stops at the first field that fails.
template<typename C, typename Fields>
bool Unmarshal(C &object, Fields const &fields, unsigned int &bytesLeft,
               unsigned char const **cursor, IOcaReader const &reader)
{
    return std::apply(
        [&](auto const &...f) {
            return (true && ... && UnmarshalValue(object.*(f.member), bytesLeft, cursor, reader));
        },
        fields);
}

template<typename C, typename Fields> bool Equal(C const &a, C const &b, Fields const &fields)
{
    return std::apply(
        [&](auto const &...f) {
            return (true && ... && CompareValue(a.*(f.member), b.*(f.member)));
        },
        fields);
}

// "label: value" for each field, joined by ",".
template<typename C, typename Fields>
void AppendText(OcaString &text, C const &object, Fields const &fields)
{
    bool first = true;
    std::apply(
        [&](auto const &...f) {
            ((text += OcaString(first ? "" : ","), first = false,
              OcaAppendField(text, f.label, object.*(f.member))),
             ...);
        },
        fields);
}
} // namespace OcaFieldList

// Value class whose wire form, equality and text form are its fields in order. Derived lists
// them in a static Fields(); it may add a ReadIsValid() check run after a successful read.
template<typename Derived> class OcaCompound : public IOcaMarshal
{
public:
    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override
    {
        OcaFieldList::Marshal(Self(), Derived::Fields(), cursor, writer);
    }
    unsigned int GetSize(IOcaWriter const &writer) const override
    {
        return OcaFieldList::GetSize(Self(), Derived::Fields(), writer);
    }
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override
    {
        OcaReadGuard guard(bytesLeft, cursor);
        Derived &self = static_cast<Derived &>(*this);
        if (OcaFieldList::Unmarshal(self, Derived::Fields(), bytesLeft, cursor, reader) &&
            self.ReadIsValid()) {
            return guard.Commit();
        }
        self = Derived();
        return false;
    }
    virtual OcaString ToString() const
    {
        OcaString text;
        OcaFieldList::AppendText(text, Self(), Derived::Fields());
        return text;
    }

    bool operator==(Derived const &other) const
    {
        return OcaFieldList::Equal(Self(), other, Derived::Fields());
    }
    bool operator!=(Derived const &other) const
    {
        return !(static_cast<Derived const &>(*this) == other);
    }

protected:
    bool ReadIsValid() const { return true; }

private:
    Derived const &Self() const { return static_cast<Derived const &>(*this); }
};
