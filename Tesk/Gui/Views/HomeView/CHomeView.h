#pragma once

// CHomeView: the start page (system view 1, no header): the Project and Recent projects
// columns, then tiles of the system views and of the user views, from which views are
// opened, put in or out of use, created, ordered and deleted. Tiles exist for the view
// records announced while the home view exists.

#include "Gui/Views/ASystemViewBase.h"

#include <QList>

class QHBoxLayout;
class QVBoxLayout;

namespace quorvel::Gui {
class CPushButton;
class CQuorvelStyle;
} // namespace quorvel::Gui

namespace P7742::GUI {
class CMiniViewManager;
}

namespace P7742::GUI::Views::HomeView {

class CHeaderColumnView;
class CProjectManagementWidget;
class CRecentProjectsWidget;

class CHomeView : public ASystemViewBase
{
    Q_OBJECT

public:
    // Tiles' objects: name, icon and in-use switch; user views also the delete button.
    static constexpr int kSystemTileObjects = 7;
    static constexpr int kUserTileObjects = 23;
    static constexpr int kScrollDelayMs = 100;

    explicit CHomeView(QWidget *parent = nullptr);
    ~CHomeView() override;

    CProjectManagementWidget *projectColumn() const { return m_projectManagementWidget; }
    CRecentProjectsWidget *recentProjectsColumn() const { return m_recentProjectsWidget; }
    CHeaderColumnView *systemViewsColumn() const { return m_systemViewsColumn; }
    CHeaderColumnView *remoteViewsColumn() const { return m_remoteViewsColumn; }
    CMiniViewManager *systemTiles() const { return m_systemMiniViews; }
    CMiniViewManager *remoteTiles() const { return m_remoteMiniViews; }
    quorvel::Gui::CPushButton *newRemoteViewButton() const { return m_newRemoteViewButton; }
    quorvel::Gui::CPushButton *closeAllRemoteViewsButton() const { return m_closeAllRemoteViewsButton; }
    quorvel::Gui::CPushButton *closeAllSystemViewsButton() const { return m_closeAllSystemViewsButton; }

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;

protected slots:
    void onActionHelp() override;
    void onCreate() override;
    // Writes home-view indices 0 to n-1 in the new order.
    void onMiniViewOrderChanged(const QList<quint64> &viewIds);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onMiniViewClicked(qulonglong viewId);
    void onMiniViewInUseClicked(qulonglong viewId, bool checked);
    void onMiniViewDeleteClicked(qulonglong viewId);
    void onActionButtonClicked(bool checked);

private:
    void buildSystemColumn();
    void buildRemoteColumn();
    void addRemoteView();
    // Takes the user views (userViews) or the system views but the home view out of use.
    void closeAll(bool userViews);
    // The resolution of the last remote view, else the preferences' screen size.
    QSize newViewResolution() const;

    QHBoxLayout *m_mainLayout = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    CProjectManagementWidget *m_projectManagementWidget = nullptr; // children of the view
    CRecentProjectsWidget *m_recentProjectsWidget = nullptr;
    CHeaderColumnView *m_systemViewsColumn = nullptr;
    CHeaderColumnView *m_remoteViewsColumn = nullptr;
    CMiniViewManager *m_systemMiniViews = nullptr;
    CMiniViewManager *m_remoteMiniViews = nullptr;
    quorvel::Gui::CPushButton *m_newRemoteViewButton = nullptr;
    quorvel::Gui::CPushButton *m_closeAllRemoteViewsButton = nullptr;
    quorvel::Gui::CPushButton *m_closeAllSystemViewsButton = nullptr;
};

} // namespace P7742::GUI::Views::HomeView
