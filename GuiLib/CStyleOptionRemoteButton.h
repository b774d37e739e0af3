#pragma once
// Style option of a remote button: a styled button whose targets may hold different values.

#include "CStyleOptionButton.h"

namespace quorvel::Gui {

class PENVIK_EXPORT CStyleOptionRemoteButton : public CStyleOptionButton
{
public:
    enum StyleOptionVersion { Version = 3 };

    CStyleOptionRemoteButton();
    CStyleOptionRemoteButton(const CStyleOptionRemoteButton &other) = default;
    CStyleOptionRemoteButton &operator=(const CStyleOptionRemoteButton &other) = default;
    // Takes differentValues only from a remote option; the styled members stay as they are.
    CStyleOptionRemoteButton(const QStyleOptionButton &other);
    CStyleOptionRemoteButton &operator=(const QStyleOptionButton &other);

    bool differentValues = false;

protected:
    explicit CStyleOptionRemoteButton(int version);
};

} // namespace quorvel::Gui
