#pragma once

// CChannelsTabBar: the strip above the device manager's channel list: the count of listed
// channels and, when the host asks for them, the "Clear" and "+ Tarvex" buttons (made on
// demand, disabled until the tab enables them).

#include "Gui/Views/CTabBar.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

class CChannelsTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CChannelsTabBar(QWidget *parent = nullptr);
    ~CChannelsTabBar() override;

    // Shows "Channels in project: %1" when the count differs from the one shown.
    void setDetectedChannelsCount(int count);
    int detectedChannelsCount() const { return m_count; }
    QLabel *countLabel() const { return m_countLabel; }

    // True makes the button when it does not exist yet; false deletes it.
    void showChannelClear(bool show);
    void showChannelTVClear(bool show);
    void enableChannelClear(bool enabled);
    void enableChannelTVClear(bool enabled);
    bool isChannelClearVisible() const;
    bool isChannelTVClearVisible() const;
    // The buttons, null while not shown.
    QPushButton *channelClearButton() const;
    QPushButton *channelTVClearButton() const;

signals:
    void channelClearClicked();
    void channelTVClearClicked();

private:
    void setupUi();
    void retranslateUi();
    // Creates (show) or deletes (hide) one of the two buttons held in button.
    void showButton(QPointer<QPushButton> &button, bool show, const QString &text, const QString &toolTip,
                    void (CChannelsTabBar::*clicked)());

    QLabel *m_countLabel = nullptr; // child
    QPointer<QPushButton> m_clear;  // child while shown
    QPointer<QPushButton> m_tvClear;
    int m_count = -1;
};

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
