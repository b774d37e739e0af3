#include "CGetColorPaletteEvent.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"

#include <QCoreApplication>

namespace quorvel::Gui {

CGetColorPaletteEvent::CGetColorPaletteEvent()
    : QEvent(static_cast<QEvent::Type>(CQuorvelStyle::colorPaletteEvent()))
{ }

CColorPalette *CGetColorPaletteEvent::query(QObject *style)
{
    if (!style)
        return nullptr;
    CGetColorPaletteEvent event;
    return QCoreApplication::sendEvent(style, &event) ? event.palette() : nullptr;
}

void CGetColorPaletteEvent::setPalette(QObject *palette)
{
    if (auto *p = qobject_cast<CColorPalette *>(palette))
        m_palette = p;
}

} // namespace quorvel::Gui
