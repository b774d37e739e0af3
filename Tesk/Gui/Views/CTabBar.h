#pragma once
// The strip across the top of a tab content; concrete bars add their buttons.

#include "CStyleWidget.h"

namespace P7742::GUI::Views {

class CTabBar : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CTabBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace P7742::GUI::Views
