#pragma once
// Which of the application's switch and radio classes an item's function key calls for, and
// the walk that converts an item row by row until no row fits.

#include "dataTypes/CKey.h"

#include <QList>

#include <functional>
#include <memory>

namespace quorvel::Gui::Graphics::Items {
class CControlData;
}

namespace P7742::GUI::GraphicsItems {

// One row of the table: an item of graphics-item type from whose key passes the test is
// rebuilt as the class of graphics-item type to.
struct ReplacementRow
{
    enum KeyTest {
        NameIs, // the property name equals name
        NameStartsWith, // the property name begins with name
        NameIsNot, // the property name differs from name
        NameDoesNotStart, // the property name does not begin with name
        ViewKeyOtherName, // a view key and none of the special names
        NotViewKey, // any key but a view key
    };
    int from;
    KeyTest test;
    const QString *name;
    int to;
};

// The rows in the order they are tried.
const QList<ReplacementRow> &replacementRows();
// The first row for an item of graphicsType and key, null when none fits.
const ReplacementRow *replacementRow(int graphicsType,
                                     const quorvel::CoreLib::DataTypes::CKey &key);
// The graphics types an item passes through for key, the start first; at most
// maxReplacementSteps conversions.
QList<int> replacementChain(int graphicsType, const quorvel::CoreLib::DataTypes::CKey &key);
constexpr int maxReplacementSteps = 4;

// A copy of item as the class of row.to, made through the classes' conversion constructors;
// null when item is not of the library class the target converts from.
std::unique_ptr<quorvel::Gui::Graphics::Items::CControlData>
buildReplacement(const ReplacementRow &row,
                 const quorvel::Gui::Graphics::Items::CControlData &item);

// Converts *item while a row fits (at most maxReplacementSteps times). install puts each
// replacement in the old item's place and takes over both items; *item then points at the
// replacement. When install refuses (false), it has deleted the replacement, the old item
// stays in *item and the walk stops. True when at least one replacement was made.
using InstallReplacement =
    std::function<bool(quorvel::Gui::Graphics::Items::CControlData *old,
                       quorvel::Gui::Graphics::Items::CControlData *replacement)>;
bool replaceForKey(quorvel::Gui::Graphics::Items::CControlData **item,
                   const quorvel::CoreLib::DataTypes::CKey &key, const InstallReplacement &install);

} // namespace P7742::GUI::GraphicsItems
