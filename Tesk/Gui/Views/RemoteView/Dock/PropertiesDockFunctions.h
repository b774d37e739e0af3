#pragma once

// The properties dock's shared helpers: ordering and intersecting drop-down lists, the record
// count of a function's property, the active remote view and the geometry rows' values.

#include "AProperties.h"

#include <QList>

namespace quorvel::CoreLib {

// Keeps in list only the elements other holds (equal by operator==), in their order.
template<class T> void intersect(QList<T> &list, const QList<T> &other)
{
    for (auto it = list.begin(); it != list.end();) {
        if (other.contains(*it))
            ++it;
        else
            it = list.erase(it);
    }
}

} // namespace quorvel::CoreLib

namespace quorvel::CoreLib::DataTypes {
class CKey;
}

namespace P7742::GUI::Views::RemoteView {
class CRemoteView;
}

namespace P7742::GUI::Views::RemoteView::Dock {

// Orders drop-down entries by their text: entries whose text is a string by code units, every
// other entry after all of them (a strict weak ordering for mixed lists).
bool lessThanQVariantPair(const PropertiesChoice &a, const PropertiesChoice &b);
// Sorts the list with lessThanQVariantPair, keeping the order of equal entries.
void sortChoices(PropertiesChoiceList &list);
// The number of records of the device or group property a function key names; 0 for other
// keys, a group without channels or a property the devices do not describe.
int propertyRecordCount(const quorvel::CoreLib::DataTypes::CKey &key);
// The active central view when it is a remote view, else null.
CRemoteView *currentView();
// A size or position from its row's editor in whole pixels, as the items' table stores them:
// the number editor hands its value over a hair above the step it snapped to.
double geometryValue(const QVariant &value);

} // namespace P7742::GUI::Views::RemoteView::Dock
