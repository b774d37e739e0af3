#pragma once

// CInterfacesTabBar: the interfaces tab's bar: the count of interfaces and "&Scan", which
// shows a rotating arrow and swallows presses while a scan runs.

#include "Gui/Views/CTabBar.h"

class QLabel;

namespace quorvel::Gui {
class CPushButton;
}

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CInterfacesTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CInterfacesTabBar(QWidget *parent = nullptr);
    ~CInterfacesTabBar() override;

    void retranslateUI();
    QLabel *countLabel() const { return m_countLabel; }
    quorvel::Gui::CPushButton *scanButton() const { return m_scanButton; }

public slots:
    void setDetectedInterfacesCount(int count);
    void onInterfaceScanStarted();
    void onInterfaceScanFinished();

protected slots:
    void onClickedBtnScan(bool checked);

protected:
    // While a scan runs: mouse presses, double clicks, Space and keypad Enter on the button.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_countLabel;                    // child
    quorvel::Gui::CPushButton *m_scanButton; // child
    int m_count = -1;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
