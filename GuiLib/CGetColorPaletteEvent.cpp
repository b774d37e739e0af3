#include "CGetColorPaletteEvent.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"

namespace quorvel::Gui {

CGetColorPaletteEvent::CGetColorPaletteEvent()
    : QEvent(static_cast<QEvent::Type>(CQuorvelStyle::colorPaletteEvent()))
{
}

void CGetColorPaletteEvent::setPalette(QObject* palette)
{
    if (auto* p = qobject_cast<CColorPalette*>(palette))
        m_palette = p;
}

} // namespace quorvel::Gui
