#pragma once

#include "OcaReadGuard.h"
#include "OcaValueTemplates.h"

#include <vector>

// A two-dimensional array: uint16 nrCols, uint16 nrRows, then nrCols x nrRows items.
template<typename T> class OcaList2D : public IOcaMarshal
{
public:
    OcaList2D() = default;
    OcaList2D(unsigned short nrCols, unsigned short nrRows, T const *items)
        : m_nrCols(nrCols)
        , m_nrRows(nrRows)
        , m_items(items, items + static_cast<std::size_t>(nrCols) * nrRows)
    { }

    unsigned short GetNrCols() const { return m_nrCols; }
    unsigned short GetNrRows() const { return m_nrRows; }
    std::vector<T> const &GetItems() const { return m_items; }

    bool operator==(OcaList2D const &other) const
    {
        return m_nrCols == other.m_nrCols && m_nrRows == other.m_nrRows && m_items == other.m_items;
    }
    bool operator!=(OcaList2D const &other) const { return !(*this == other); }

    void Marshal(unsigned char **cursor, IOcaWriter const &writer) const override
    {
        writer.Write(m_nrCols, cursor);
        writer.Write(m_nrRows, cursor);
        OcaMarshalItems(m_items, cursor, writer);
    }
    unsigned int GetSize(IOcaWriter const &writer) const override
    {
        return writer.GetSize(m_nrCols) + writer.GetSize(m_nrRows) + OcaItemsSize(m_items, writer);
    }
    bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                   IOcaReader const &reader) override
    {
        OcaReadGuard guard(bytesLeft, cursor);
        m_items.clear();
        unsigned short nrCols = 0;
        unsigned short nrRows = 0;
        bool ok = reader.Read(bytesLeft, cursor, nrCols) && reader.Read(bytesLeft, cursor, nrRows);
        unsigned long long const total = static_cast<unsigned long long>(nrCols) * nrRows;
        ok = ok && OcaCountFits<T>(total, bytesLeft);
        if (ok) {
            m_items.reserve(total);
        }
        for (unsigned long long i = 0; ok && i < total; ++i) {
            T item = GetDefaultValue<T>();
            ok = UnmarshalValue(item, bytesLeft, cursor, reader);
            m_items.push_back(item);
        }
        if (!ok) {
            m_nrCols = 0;
            m_nrRows = 0;
            m_items.clear();
            return false;
        }
        m_nrCols = nrCols;
        m_nrRows = nrRows;
        return guard.Commit();
    }
    virtual OcaString ToString() const
    {
        OcaString text;
        OcaAppendField(text, "nrCols", m_nrCols);
        text += OcaString(",");
        OcaAppendField(text, "nrRows", m_nrRows);
        return text;
    }

private:
    unsigned short m_nrCols = 0;
    unsigned short m_nrRows = 0;
    std::vector<T> m_items;
};
