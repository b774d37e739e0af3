#pragma once

// CHeaderColumnViewDivider: the one-pixel line under a home-view column's title row.

#include <QWidget>

namespace P7742::GUI::Views::HomeView {

class CHeaderColumnViewDivider : public QWidget
{
    Q_OBJECT

public:
    explicit CHeaderColumnViewDivider(QWidget *parent = nullptr);

    void setupDivider();

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace P7742::GUI::Views::HomeView
