#pragma once

// CInterfacesPropertiesOstraTabBar: the box page's bar: "Reload" and the load's progress.

#include "Gui/Views/CTabBar.h"

class QProgressBar;
class QPushButton;

namespace P7742::GUI::Views::Tabs::InterfacesTabs {

class CInterfacesPropertiesOstraTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CInterfacesPropertiesOstraTabBar(QWidget *parent = nullptr);

    void retranslateUI();
    void enableProgress(bool enable);
    void enableReload(bool enable);
    // -1 without a bar.
    int loadProgress() const;
    void setLoadProgress(int percent);
    QPushButton *reloadButton() const { return m_reload; }
    QProgressBar *progressBar() const { return m_progress; }

signals:
    void reload();

private:
    QPushButton *m_reload;
    QProgressBar *m_progress;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs
