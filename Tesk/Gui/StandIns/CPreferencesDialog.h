#pragma once

// Stand-in for the preferences dialog (Dialogs issue): its title, its Help page and Close.
// The Dialogs issue replaces it with the real dialog.

#include "Gui/StandIns/CStandInDialog.h"

namespace P7742::GUI::Dialogs::PreferencesDialog {

class CPreferencesDialog : public CStandInDialog
{
    Q_OBJECT

public:
    explicit CPreferencesDialog(QWidget *parent = nullptr);
    void setActiveTab(int index) { m_activeTab = index; }
    int activeTab() const { return m_activeTab; }

private:
    int m_activeTab = -1;
};

} // namespace P7742::GUI::Dialogs::PreferencesDialog
