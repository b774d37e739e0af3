#pragma once
// Holds back the way count that the item data's record sets while an item with per-way
// entries reads its record, so that the ways are made only once the item's own tail shows it
// holds their entries.

#include "controlData.h"

#include <QDataStream>

namespace quorvel::Gui::Graphics::Items {

class CDeferredWays
{
public:
    // True (and the count kept) while a record is read.
    bool hold(quint8 count)
    {
        if (!m_active)
            return false;
        m_pending = count;
        return true;
    }
    // Reads item's item data record; answers the way count it set, or -1 when it set none.
    int readItemData(CControlData *item, QDataStream &stream)
    {
        m_pending = -1;
        m_active = true;
        item->CControlData::serializeBinary(stream, true);
        m_active = false;
        const int pending = m_pending;
        m_pending = -1;
        return pending;
    }

private:
    bool m_active = false;
    int m_pending = -1;
};

} // namespace quorvel::Gui::Graphics::Items
