#pragma once
// Progress-bar style option that can switch the groove off.

#include "penvik_global.h"

#include <QStyleOptionProgressBar>

namespace quorvel::Gui {

class PENVIK_EXPORT CStyleOptionProgressBar : public QStyleOptionProgressBar
{
public:
    enum StyleOptionType { Type = SO_ProgressBar };
    enum StyleOptionVersion { Version = 3 };

    CStyleOptionProgressBar();
    CStyleOptionProgressBar(const CStyleOptionProgressBar &other) = default;
    CStyleOptionProgressBar &operator=(const CStyleOptionProgressBar &other) = default;
    // Takes drawGroove only from a CStyleOptionProgressBar (version > 2), else true.
    CStyleOptionProgressBar(const QStyleOptionProgressBar &other);
    CStyleOptionProgressBar &operator=(const QStyleOptionProgressBar &other);

    bool drawGroove = true;

protected:
    explicit CStyleOptionProgressBar(int version);
};

} // namespace quorvel::Gui
