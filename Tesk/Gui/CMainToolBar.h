#pragma once

// CMainToolBar: the application's tool bar across the top of the main window: Home, main
// menu, help menu, the Online switch, the operation-mode buttons, the view select bar (and,
// where its tabs have no room, a menu of the views it hides), a stretching gap, the project and application information and the maker's logo. It asks for
// the modes through the main window and shows the modes the controller reports.

#include "ApplicationMode.h"
#include "DataType.h"

#include <QToolBar>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class QMenu;
class QPushButton;
class QToolButton;

namespace quorvel::Gui {
class CQuorvelStyle;
}

namespace P7742::GUI {

class CAppInfoWidget;
class CGuiInterface;
class CLogoWidget;
class CModeSettingsWidget;
class CProjectInfoWidget;
class CViewSelectBar;

class CMainToolBar : public QToolBar
{
    Q_OBJECT
    Q_PROPERTY(int ToolBVer READ toolBVer)

public:
    // gui is not owned. The content is built at the first polish, with a main window as
    // parent.
    CMainToolBar(const QString &title, CGuiInterface *gui, QWidget *parent = nullptr);
    ~CMainToolBar() override;

    int toolBVer() const { return 1; }
    void Init();
    void CreateHelpMenu();
    void CreateMainMenu();
    // Shows the action as a tool button in the style's font 0.
    void addAction(QAction *action);
    // Enabled exactly outside the Show modes while every interface to open is usable.
    void UpdateOnlineButtonState();

    QMenu *helpMenu() const { return m_helpMenu.get(); }
    QMenu *mainMenu() const { return m_mainMenu.get(); }
    CModeSettingsWidget *modeWidget() const { return m_modeWidget; }
    QPushButton *onlineSwitch() const { return m_onlineSwitch; }
    CViewSelectBar *viewSelectBar() const { return m_viewSelectBar; }
    // Shown while the view select bar hides tabs; its menu lists their views.
    QToolButton *hiddenViewsButton() const { return m_hiddenViewsButton; }
    CProjectInfoWidget *projectInfoWidget() const { return m_projectInfoWidget; }
    // Shows or hides what the bar shows of the project: its views' tabs and its name, author
    // and lock (hidden while a project opens).
    void setProjectShown(bool shown);
    CAppInfoWidget *appInfoWidget() const { return m_appInfoWidget; }
    CLogoWidget *logoWidget() const { return m_logoWidget; }

public slots:
    void OnAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void OnAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void UpdateAppOpMode();
    void OnDataAdded(P7742::DataType dataType, QVariant id, QVariant v);
    void OnDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void OnPasswordStateChanged(bool pwEnabled, bool unlocked);
    void UpdateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // How the items that give way are set: the gaps' divisor, the Online switch as narrow as
    // its text, the menu of hidden views shown, the project names' room, the application
    // information and the logo shown.
    struct FitState
    {
        int gapDivisor = 1;
        bool narrowOnline = false;
        bool hiddenViews = false;
        int textRoom = 0;
        bool appInfo = true;
        bool logo = true;
    };
    void fitViewSelectBar(int width);
    // What the other items leave the view select bar in a tool bar this wide, set as given
    // (weighed without setting anything: a setting changed and changed back asks the layout
    // again, and the tool bar would fit itself for ever).
    int roomForViewSelectBar(int width, const FitState &state) const;
    void applyFitState(const FitState &state);
    QAction *actionAt(QWidget *widget) const;
    // The hidden views' menu built again from the view select bar's hidden tabs.
    void listHiddenViews();
    static constexpr int kOnlineSwitchWidth = 75;
    // A plain widget of minimum width x (height - 10).
    QWidget *gap(int width);

    CGuiInterface *m_gui;
    bool m_built = false;
    std::unique_ptr<QMenu> m_helpMenu; // without parent
    CLogoWidget *m_logoWidget = nullptr; // children from here on; null until built
    std::unique_ptr<QMenu> m_mainMenu;
    CModeSettingsWidget *m_modeWidget = nullptr;
    QPushButton *m_onlineSwitch = nullptr;
    CProjectInfoWidget *m_projectInfoWidget = nullptr;
    CViewSelectBar *m_viewSelectBar = nullptr;
    CAppInfoWidget *m_appInfoWidget = nullptr;
    QToolButton *m_hiddenViewsButton = nullptr;
    QAction *m_hiddenViewsItem = nullptr;
    // The items that give way on a narrow window: the gaps (with their full widths), and the
    // application information's and the logo's separators and items.
    std::vector<std::pair<QWidget *, int>> m_gaps;
    QAction *m_viewSelectItem = nullptr;
    QAction *m_projectInfoItem = nullptr;
    QAction *m_appInfoItems[2] = {};
    QAction *m_logoItems[2] = {};
    bool m_fitting = false;
};

} // namespace P7742::GUI
