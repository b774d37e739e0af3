#pragma once

// CMiniViewButton: a corner button of a home-view tile; a wheel turned over it while it is
// disabled goes to its own wheel handling, which leaves it to the enclosing area (the tile
// keeps the same rule).

#include "CPushButton.h"

namespace P7742::GUI {

class CMiniViewButton : public quorvel::Gui::CPushButton
{
    Q_OBJECT

public:
    using CPushButton::CPushButton;

protected:
    bool event(QEvent *event) override;
};

} // namespace P7742::GUI
