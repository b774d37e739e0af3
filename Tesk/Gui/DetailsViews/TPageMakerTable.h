#pragma once
// The details windows' page tables: one row per page id, one maker per device family (the
// families of Views::detailsDeviceFamily), looked up by page id and device type.

#include "Gui/Views/CTabWidgetDetailsPage.h"

#include <cstddef>

namespace P7742::GUI::DetailsViews {

template<class Maker>
struct TPageMakerRow
{
    int pageId;
    Maker makers[Views::DDF_Count];
};

// The maker of the page id's row for the type's family; null for a page id without a row.
template<class Maker, std::size_t N>
Maker findPageMaker(const TPageMakerRow<Maker> (&rows)[N], int pageId, quorvel::CoreLib::DeviceType type)
{
    for (const TPageMakerRow<Maker> &row : rows) {
        if (row.pageId == pageId)
            return row.makers[Views::detailsDeviceFamily(type)];
    }
    return nullptr;
}

} // namespace P7742::GUI::DetailsViews
