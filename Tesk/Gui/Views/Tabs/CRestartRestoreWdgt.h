#pragma once

// CRestartRestoreWdgt: "Device Restart" and "Factory Defaults", each confirmed (OK and
// Cancel, warning) before its signal goes out.

#include "COstraPropertiesBaseWdgt.h"

class QPushButton;

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CRestartRestoreWdgt : public COstraPropertiesBaseWdgt
{
    Q_OBJECT

public:
    explicit CRestartRestoreWdgt(QWidget *parent = nullptr);

    void UpdateElements() override;
    QPushButton *restartButton() const { return m_restart; }
    QPushButton *restoreButton() const { return m_restore; }

signals:
    void restartTriggered();
    void restoreTriggered();

public slots:
    void OnRestartButtonClicked();
    void OnRestoreButtonClicked();

private:
    // Asks through the facade; true for OK.
    static bool confirmed(const QString &text, const QString &title);

    QPushButton *m_restart;
    QPushButton *m_restore;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
