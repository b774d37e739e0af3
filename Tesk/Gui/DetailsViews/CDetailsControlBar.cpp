#include "Gui/DetailsViews/CDetailsControlBar.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace P7742::GUI::DetailsViews {

CDetailsControlBar::CDetailsControlBar(QGraphicsItem *parent)
    : QGraphicsWidget(parent)
{
    setAutoFillBackground(true);
    applyBarColour(palette());
    setMinimumHeight(kHeight);
    setMaximumHeight(kHeight);
}

void CDetailsControlBar::applyBarColour(const QPalette &source)
{
    QPalette pal = palette();
    const QBrush button = source.brush(source.currentColorGroup(), QPalette::Button);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        pal.setBrush(group, QPalette::Window, button);
    setPalette(pal);
}

void CDetailsControlBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *)
{
    applyBarColour(QGuiApplication::palette());
}

void CDetailsControlBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        if (!m_applying) {
            m_applying = true;
            updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
            m_applying = false;
        }
    }
    QGraphicsWidget::changeEvent(event);
}

} // namespace P7742::GUI::DetailsViews
