#pragma once

// CTabContentButton: the palette's large button, a 16 x 14 icon over the centred text on the
// application style's button face; both shift with the style's press offset.

#include "CActionPushButton.h"

#include <QRect>

namespace P7742::GUI::Views::RemoteView::Dock {

class CTabContentButton : public quorvel::Gui::CActionPushButton
{
    Q_OBJECT

public:
    explicit CTabContentButton(QWidget *parent = nullptr);
    CTabContentButton(const QString &text, QWidget *parent = nullptr);
    CTabContentButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);

    // Not checkable, 80 x 45 to 140 x 112.
    void setupUi();
    void retranslateUi() {}

    // Where the icon and the text are painted at the button's present size and press state.
    QRect iconRect() const;
    QRect textRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The press offset: the style's button shifts while the button is down, else (0, 0).
    QPoint pressOffset() const;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
