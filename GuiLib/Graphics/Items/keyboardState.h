#pragma once
// The keyboard modifiers that the value items read when they send a value. Tests replace the
// source; by default it is the application's modifier state.

#include "penvik_global.h"

#include <Qt>

namespace quorvel::Gui::Graphics::Items::KeyboardState {

using ModifierSource = Qt::KeyboardModifiers (*)();

// True while the Control key is held.
PENVIK_EXPORT bool controlHeld();
// Null restores the application's state.
PENVIK_EXPORT void setModifierSource(ModifierSource source);

} // namespace quorvel::Gui::Graphics::Items::KeyboardState
