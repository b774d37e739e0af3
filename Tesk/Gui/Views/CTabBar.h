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

    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // With an opaque brush in every colour group the bar covers whatever lies beneath it, so
    // a repaint of one of its buttons or labels need not repaint the views it sits on.
    void updateOpaque();
};

} // namespace P7742::GUI::Views
