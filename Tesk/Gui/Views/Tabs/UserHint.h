#pragma once
// The user-hint line of the tab bars and the snapshot properties: an icon chosen by message
// type beside a text.

#include "Controller/AGuiInterface.h"

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

namespace quorvel::Gui {
class CLabel;
class CQuorvelStyle;
} // namespace quorvel::Gui

namespace P7742::GUI::Views::Tabs {

// The icon resource of the message type (before the colour mode is applied); empty for a
// type without an icon (5 and unknown values).
QString userHintIconPath(int messageType);

// Shows text with the type's icon (through the style's resource path for the current colour
// mode, at the tool-bar icon size) when text differs from the text label's full text; the
// same text with another type changes nothing. Returns whether the line changed.
bool showUserHint(QLabel *icon, quorvel::Gui::CLabel *label, const QString &text,
                  Controller::AGuiInterface::MessageType type);

// The hint area of a tab bar: a row with the icon label (stretch 0) and the text label
// (stretch 1), both made children of bar.
QHBoxLayout *createUserHintArea(QWidget *bar, QLabel *&icon, quorvel::Gui::CLabel *&label);
// The hint text in the application style's font 11; the default font without that style.
void applyUserHintFont(quorvel::Gui::CLabel *label, quorvel::Gui::CQuorvelStyle *style);

} // namespace P7742::GUI::Views::Tabs
