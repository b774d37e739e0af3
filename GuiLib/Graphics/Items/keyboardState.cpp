#include "keyboardState.h"

#include <QGuiApplication>

namespace quorvel::Gui::Graphics::Items::KeyboardState {

namespace {
ModifierSource source = nullptr;
}

bool controlHeld()
{
    const Qt::KeyboardModifiers modifiers =
            source ? source() : QGuiApplication::keyboardModifiers();
    return modifiers & Qt::ControlModifier;
}

void setModifierSource(ModifierSource replacement)
{
    source = replacement;
}

} // namespace quorvel::Gui::Graphics::Items::KeyboardState
