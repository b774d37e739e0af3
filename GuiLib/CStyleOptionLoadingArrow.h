#pragma once
// Style option of the loading-arrow primitive: rotation, arrow count and direction.

#include "penvik_global.h"

#include <QStyleOption>

namespace quorvel::Gui {

class PENVIK_EXPORT CStyleOptionLoadingArrow : public QStyleOption
{
public:
    enum StyleOptionType { Type = SO_CustomBase + 1 };
    enum StyleOptionVersion { Version = 1 };

    CStyleOptionLoadingArrow();
    CStyleOptionLoadingArrow(const CStyleOptionLoadingArrow &other) = default;
    CStyleOptionLoadingArrow &operator=(const CStyleOptionLoadingArrow &other) = default;
    // Copies the base option; the arrow members get their defaults.
    explicit CStyleOptionLoadingArrow(const QStyleOption &other);

    int angle = 0;
    int count = 1;
    int rotationDirection = 0; // 1: counter-clockwise

protected:
    explicit CStyleOptionLoadingArrow(int version);
};

} // namespace quorvel::Gui
