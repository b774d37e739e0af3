#pragma once
// Key of a band-number marker: band number in the low half, marker index in the high half.

#include "penvik_global.h"

#include <QtGlobal>

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CGraphicsCurveNumberItemKey
{
public:
    CGraphicsCurveNumberItemKey() = default;
    CGraphicsCurveNumberItemKey(unsigned short bandNumber, unsigned short index)
        : m_key(quint32(bandNumber) | (quint32(index) << 16))
    {
    }

    unsigned short bandNumber() const { return quint16(m_key & 0xffff); }
    unsigned short index() const { return quint16(m_key >> 16); }
    unsigned int key() const { return m_key; }
    void setKey(unsigned int key) { m_key = key; }
    CGraphicsCurveNumberItemKey &operator=(unsigned int key)
    {
        m_key = key;
        return *this;
    }
    void setBandNumber(unsigned short bandNumber) { m_key = (m_key & 0xffff0000u) | bandNumber; }
    void setIndex(unsigned short index) { m_key = (m_key & 0xffffu) | (quint32(index) << 16); }

private:
    quint32 m_key = 0;
};

} // namespace quorvel::Gui::Graphics
