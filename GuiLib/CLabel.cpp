#include "CLabel.h"

namespace quorvel::Gui {

CLabel::CLabel(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{ }

CLabel::CLabel(const QString &text, QWidget *parent, Qt::WindowFlags flags)
    : CLabel(text, Qt::ElideRight, parent, flags)
{ }

CLabel::CLabel(const QString &text, Qt::TextElideMode mode, QWidget *parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags)
    , m_text(text)
    , m_elideMode(mode)
{ }

void CLabel::setText(const QString &text)
{
    m_text = text;
    QLabel::setText(text);
}

void CLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A label that wraps its words shows its whole text over as many lines as it needs.
    const QString shown = wordWrap() ? m_text : fontMetrics().elidedText(m_text, m_elideMode, width());
    QLabel::setText(shown);
    if (m_useTooltip)
        setToolTip(shown.length() == m_text.length() ? QString() : m_text);
}

} // namespace quorvel::Gui
