#include "CTabWidget.h"

namespace quorvel::Gui {

CTabWidget::CTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, &CTabWidget::onCurrentChanged);
}

void CTabWidget::onCurrentChanged(int index)
{
    if (m_currentIndex != -1)
        emit deactivated(m_currentIndex);
    m_currentIndex = index;
    if (index != -1)
        emit activated(index);
}

} // namespace quorvel::Gui
