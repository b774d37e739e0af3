#pragma once

// CInfoButtonEditor: the Info cell's "i" button.

#include "Gui/ASingleButtonEditor.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CInfoButtonEditor : public ASingleButtonEditor
{
    Q_OBJECT

public:
    explicit CInfoButtonEditor(QWidget *parent = nullptr);
    ~CInfoButtonEditor() override;

    // "i" in the style's font 13 ("Courier New" at 14 points under another style), at most
    // 24 by 24.
    QPushButton *createButton() override;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
