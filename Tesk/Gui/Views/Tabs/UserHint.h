#pragma once
// The user-hint line of the tab bars and the snapshot properties: an icon chosen by message
// type beside a text.

#include "Controller/AGuiInterface.h"

#include <QString>

class QLabel;

namespace quorvel::Gui {
class CLabel;
}

namespace P7742::GUI::Views::Tabs {

// The icon resource of the message type (before the colour mode is applied); empty for a
// type without an icon (5 and unknown values).
QString userHintIconPath(int messageType);

// Shows text with the type's icon (through the style's resource path for the current colour
// mode, at the tool-bar icon size) when text differs from the text label's full text; the
// same text with another type changes nothing. Returns whether the line changed.
bool showUserHint(QLabel *icon, quorvel::Gui::CLabel *label, const QString &text,
                  Controller::AGuiInterface::MessageType type);

} // namespace P7742::GUI::Views::Tabs
