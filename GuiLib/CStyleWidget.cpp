#include "CStyleWidget.h"

#include "CQuorvelStyle.h"

#include <QEvent>

namespace quorvel::Gui {

CStyleWidget::CStyleWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{ }

void CStyleWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateStyleSettings(qobject_cast<CQuorvelStyle *>(style()));
}

void CStyleWidget::updateStyleSettings(CQuorvelStyle *) { }

} // namespace quorvel::Gui
