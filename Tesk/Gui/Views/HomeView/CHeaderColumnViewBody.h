#pragma once

// CHeaderColumnViewBody: the scrolling body of a home-view column (its widget resizes with
// it, the vertical scroll bar is always shown, no frame).

#include <QScrollArea>

namespace P7742::GUI::Views::HomeView {

class CHeaderColumnViewBody : public QScrollArea
{
    Q_OBJECT

public:
    explicit CHeaderColumnViewBody(QWidget *parent = nullptr);

    void setupBody();
};

} // namespace P7742::GUI::Views::HomeView
