#pragma once

// CPaletteAwareWdgt: the box page's content widget; at a style change its window colour (and
// its parent's) becomes the palette's mid colour.

#include "CStyleWidget.h"

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CPaletteAwareWdgt : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CPaletteAwareWdgt(QWidget *parent = nullptr);

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
