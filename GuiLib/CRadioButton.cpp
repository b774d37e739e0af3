#include "CRadioButton.h"

#include "AssignIfChanged.h"
#include "CStyleOptionButton.h"

#include <QPainter>

namespace quorvel::Gui {

CRadioButton::CRadioButton(int colorIndex, QWidget *parent)
    : QRadioButton(parent)
    , m_colorIndex(colorIndex)
{ }

CRadioButton::CRadioButton(const QString &text, int colorIndex, QWidget *parent)
    : QRadioButton(text, parent)
    , m_colorIndex(colorIndex)
{ }

void CRadioButton::setColorIndex(int index)
{
    if (assignIfChanged(m_colorIndex, index))
        update();
}

void CRadioButton::initStyleOption(CStyleOptionButton *option) const
{
    if (!option)
        return;
    QRadioButton::initStyleOption(option);
    option->colorIndex = m_colorIndex;
    option->loadingArrowVisible = 0;
}

void CRadioButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    CStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_RadioButton, &option, &painter, this);
}

} // namespace quorvel::Gui
