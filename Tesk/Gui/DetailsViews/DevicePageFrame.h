#pragma once
// The frame the device pages share: their top strip (stretch 1) above their content
// (stretch 10) above the channel bar (stretch 1), 1 pixel apart, laid out in the page area.

#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>

#include <utility>

namespace P7742::GUI::DetailsViews::devicePageFrame {

inline void layOut(QGraphicsWidget *area, QGraphicsWidget *topBar, QGraphicsWidget *content,
                   QGraphicsWidget *channelBar)
{
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    for (auto entry : { std::make_pair(topBar, 1), std::make_pair(content, 10), std::make_pair(channelBar, 1) }) {
        layout->addItem(entry.first);
        layout->setStretchFactor(entry.first, entry.second);
    }
    layout->setSpacing(1);
    area->setLayout(layout);
}

} // namespace P7742::GUI::DetailsViews::devicePageFrame
