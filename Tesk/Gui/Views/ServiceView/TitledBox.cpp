// The titled boxes' row and place.
#include "Gui/Views/ServiceView/TitledBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QWidget>

namespace P7742::GUI::Views::ServiceView {

QHBoxLayout *titledBoxRow(const QWidget *styleSource)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(3, 6, 3, 6);
    row->setSpacing(styleSource->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    return row;
}

void placeTitledBox(QWidget *area, QWidget *frame)
{
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(frame, 1, 0);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
}

} // namespace P7742::GUI::Views::ServiceView
