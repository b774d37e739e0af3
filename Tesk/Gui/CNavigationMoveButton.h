#pragma once

// STAND-IN for the main window's navigation move button: only what the preferences measure.
// The main window replaces this header with the real class of the same name.

#include "CPushButton.h"

namespace P7742::GUI {

class CNavigationMoveButton : public quorvel::Gui::CPushButton
{
public:
    explicit CNavigationMoveButton(QWidget *parent = nullptr)
        : CPushButton(parent)
    { }

    // Side length of the square button: the minimum height of a push button polished by the
    // application style.
    int minSize() const
    {
        quorvel::Gui::CPushButton probe;
        probe.ensurePolished();
        return probe.minimumHeight();
    }
};

} // namespace P7742::GUI
