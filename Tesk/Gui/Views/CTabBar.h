#pragma once
// The strip across the top of a tab content; concrete bars add their buttons.

#include "CStyleWidget.h"

class QPushButton;

namespace P7742::GUI::Views {

class CTabBar : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CTabBar(QWidget *parent = nullptr);

protected:
    // The button never narrower than its text and icon need (its maximum widened to that);
    // called once its text, icon and font are set. A bar's stretches take only what is left.
    static void keepTextWhole(QPushButton *button);

    void paintEvent(QPaintEvent *event) override;
};

} // namespace P7742::GUI::Views
