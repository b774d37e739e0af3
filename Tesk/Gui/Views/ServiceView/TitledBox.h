#pragma once
// The small titled boxes above the service and system check views' tables: the row inside
// the frame and the frame's place in its area.

class QHBoxLayout;
class QWidget;

namespace P7742::GUI::Views::ServiceView {

// A row with margins 3, 6, 3, 6 and the style's horizontal layout spacing (of styleSource).
QHBoxLayout *titledBoxRow(const QWidget *styleSource);
// Lays the frame out in area at its natural size, vertically centred at the left edge.
void placeTitledBox(QWidget *area, QWidget *frame);

} // namespace P7742::GUI::Views::ServiceView
