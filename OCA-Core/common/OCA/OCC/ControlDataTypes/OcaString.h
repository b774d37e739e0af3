#pragma once

#include "IOcaMarshal.h"
#include "astrel_global.h"

#include <string>

// Unicode text held as well-formed UTF-8. Ill-formed input is repaired on construction
// (U+0007 for each bad sequence) and the repair is recorded in the valid flag.
class ASTREL_EXPORT OcaString : public IOcaMarshal
{
public:
    OcaString() = default;
    OcaString(char const *text);
    OcaString(unsigned char const *text);
    explicit OcaString(std::string const &text);
    OcaString(OcaString const &) = default;
    OcaString &operator=(OcaString const &) = default;

    char const *GetValue() const { return m_text.c_str(); }
    std::string const &GetText() const { return m_text; }
    unsigned int GetByteLength() const { return static_cast<unsigned int>(m_text.size()); }
    // Number of code points; wraps beyond 65535 like the wire count.
    unsigned short GetLength() const;
    bool IsValid() const { return m_valid; }

    OcaString &operator+=(OcaString const &other);
    bool operator==(OcaString const &other) const;
    bool operator!=(OcaString const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override;
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override;
    unsigned int GetSize(IOcaWriter const &writer) const override;

private:
    void Assign(char const *bytes, std::size_t length);
    static bool IsWellFormed(std::string const &text);

    std::string m_text;
    bool m_valid = true;
};
