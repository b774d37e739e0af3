#pragma once

// ChoiceControls: the controls that offer choices (a list, radio buttons), read and used as a
// person does, for the suites that drive the details pages.

#include <QString>
#include <QVariant>

namespace quorvel::Gui::Graphics::Items {
class CControlData;
}

// The text of the control's value (under key) among its choices, or "(<value> not among the
// choices)".
QString shownChoice(const quorvel::Gui::Graphics::Items::CControlData *item, const QVariant &key);

// Takes the choice of that value: a list walked with the keyboard, a radio button clicked in the
// view that shows it. False when the value is none of the choices, or no view shows the button.
bool chooseValue(quorvel::Gui::Graphics::Items::CControlData *item, int value);
