#pragma once

// CFirmwareTabBar: the firmware tab's bar: the update button, the firmware kind's label and
// "Check for updates".

#include "Gui/Views/CTabBar.h"

#include "LoadingState.h"

class QLabel;
class QPushButton;

namespace quorvel::Gui {
class CPushButton;
}

namespace P7742::GUI::Views::Tabs::FirmwareTab {

class CFirmwareTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CFirmwareTabBar(QWidget *parent = nullptr);
    ~CFirmwareTabBar() override;

    QPushButton *updateButton() const { return m_update; }
    quorvel::Gui::CPushButton *webSearchButton() const { return m_webSearch; }
    QLabel *label() const { return m_label; }
    void retranslateUI();

signals:
    void updateButtonClicked();
    void webSearchButtonClicked();

public slots:
    void enableDeviceUpdate(bool enable);
    void enableWebSearch(bool enable);
    // Rotating arrows and checked while a search runs.
    void onWebSearchStateChanged(bool animate);
    void onFwTypeChanged(P7742::GUI::FirmwareType oldFw, P7742::GUI::FirmwareType newFw);

private:
    QPushButton *m_update;                 // child
    QLabel *m_label;                       // child
    quorvel::Gui::CPushButton *m_webSearch; // child
};

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
