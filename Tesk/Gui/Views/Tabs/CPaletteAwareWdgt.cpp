// The box page's content widget.
#include "CPaletteAwareWdgt.h"

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

CPaletteAwareWdgt::CPaletteAwareWdgt(QWidget *parent)
    : CStyleWidget(parent)
{
}

void CPaletteAwareWdgt::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CStyleWidget::updateStyleSettings(style);
    QPalette colours = palette();
    colours.setColor(QPalette::All, QPalette::Window, colours.color(QPalette::Mid));
    setPalette(colours);
    if (parentWidget())
        parentWidget()->setPalette(colours);
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
