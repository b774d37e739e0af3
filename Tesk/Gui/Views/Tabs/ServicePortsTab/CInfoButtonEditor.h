#pragma once

// CInfoButtonEditor: the "i" button of an information cell (a service port's information,
// a firmware's release notes).

#include "Gui/ASingleButtonEditor.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CInfoButtonEditor : public ASingleButtonEditor
{
    Q_OBJECT

public:
    // toolTip: the button's; the service ports' text by default.
    explicit CInfoButtonEditor(QWidget *parent = nullptr, const QString &toolTip = QString());
    ~CInfoButtonEditor() override;

    // "i" in the style's font 13 ("Courier New" at 14 points under another style), at most
    // 24 by 24.
    QPushButton *createButton() override;

private:
    QString m_toolTip;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
