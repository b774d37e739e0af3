#pragma once

// CNavigationMoveButton: the left or right arrow button at the edge of the central widget; a
// square of a standard push button's height, filled with the window colour, its icon centred.

#include "CActionPushButton.h"

namespace P7742::GUI {

class CNavigationMoveButton : public quorvel::Gui::CActionPushButton
{
    Q_OBJECT

public:
    // Takes its size once, from a polished standard push button.
    explicit CNavigationMoveButton(QWidget *parent = nullptr);

    QSize minSize() const { return m_size; }
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The stored height, any width.
    QSize maximumSize() const { return QSize(QWIDGETSIZE_MAX, m_size.height()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize m_size;
};

} // namespace P7742::GUI
