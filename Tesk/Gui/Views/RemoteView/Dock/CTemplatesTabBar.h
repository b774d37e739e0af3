#pragma once

// CTemplatesTabBar: the strip of the templates dock's six action buttons; a button's action
// carries its AppAction, which the strip hands on when the button is pressed.

#include "Gui/Views/CTabBar.h"
#include "Gui/mainWindow/AppAction.h"

#include <array>

namespace P7742::GUI::Views::RemoteView::Dock {

class CActionButton;

class CTemplatesTabBar : public Views::CTabBar
{
    Q_OBJECT

public:
    // "Add to view": an action of this strip only.
    static constexpr AppAction AddToView = AppAction(50);
    static constexpr int ButtonCount = 6;

    explicit CTemplatesTabBar(QWidget *parent = nullptr);

    void setupUI();
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;
    // The button of a strip action (in table order), null for another value.
    CActionButton *button(AppAction action) const;
    CActionButton *buttonAt(int index) const;

public slots:
    void enableAction(P7742::GUI::AppAction action, bool enable);

signals:
    void actionTriggered(P7742::GUI::AppAction cmd);

private slots:
    void onActionTriggered(bool checked);

private:
    std::array<CActionButton *, ButtonCount> m_buttons{}; // children
};

} // namespace P7742::GUI::Views::RemoteView::Dock
