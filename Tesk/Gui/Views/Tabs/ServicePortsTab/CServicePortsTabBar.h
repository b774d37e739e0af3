#pragma once

// CServicePortsTabBar: the service ports tab's bar: the count of detected ports, empty until
// the first count arrives.

#include "Gui/Views/CTabBar.h"

class QLabel;

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CServicePortsTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CServicePortsTabBar(QWidget *parent = nullptr);
    ~CServicePortsTabBar() override;

    QLabel *countLabel() const { return m_countLabel; }

public slots:
    // "1 port detected" or "%1 ports detected"; a count equal to the last one changes nothing.
    void setDetectedPortsCount(int count);

private:
    QLabel *m_countLabel; // child
    int m_count = -1;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
