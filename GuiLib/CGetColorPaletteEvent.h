#pragma once
// Asks a style for its colour palette without knowing the style class (sent with sendEvent).

#include "penvik_global.h"

#include <QEvent>

namespace quorvel::Gui {

class CColorPalette;

class PENVIK_EXPORT CGetColorPaletteEvent : public QEvent
{
public:
    // An event of the type that the application style registered, with no palette.
    CGetColorPaletteEvent();

    // Sends the event to style and answers the palette, or null when the style has none.
    // Qt answers true for every custom event, so the pointer is what counts.
    static CColorPalette *query(QObject *style);

    CColorPalette *palette() const { return m_palette; }
    // Stores the pointer only when it really is a CColorPalette.
    void setPalette(QObject *palette);

private:
    CColorPalette *m_palette = nullptr;
};

} // namespace quorvel::Gui
