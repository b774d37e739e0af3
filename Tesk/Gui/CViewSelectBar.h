#pragma once

// CViewSelectBar: the tabs of the views in use and usable, in navigation order, in the main
// tool bar. A click activates a tab's view; a drag writes the view's new place in the
// navigation order. The bar keeps nothing of its own: the views' records say which views are
// in use, active and protected and in which order. Where the tool bar leaves it less room
// than its tabs need, the last tabs (never the current one) are hidden, whole, and listed
// by hiddenTabs() for the tool bar's menu of the views out of sight.

#include "ApplicationMode.h"
#include "DataType.h"

#include <QTabBar>
#include <QTimer>
#include <QVariant>

namespace quorvel::Gui {
class CQuorvelStyle;
}
namespace P7742::DataModel {
class CViewPropertiesRecord;
}

namespace P7742::GUI {

class CGuiInterface;

// The text with every "&" doubled, so that it shows the ampersand and makes no mnemonic.
QString TranslateAmpersand(const QString &text);

class CViewSelectBar : public QTabBar
{
    Q_OBJECT
    Q_PROPERTY(int TBVer READ tbVer)

public:
    // gui is not owned; the bar reaches the controller through it.
    explicit CViewSelectBar(CGuiInterface *gui, QWidget *parent = nullptr);

    int tbVer() const { return 1; }

    // A tab for the view at position (-1: the record's navigation-bar index; below -1 or
    // beyond the tabs: the end); its index, the existing tab's when there is one, -1 for
    // id 0, an unreadable record or a view that is not usable.
    int InsertTab(int position, quint64 viewId);
    int Index(quint64 viewId) const;
    quint64 ViewId(int index) const;
    void SetViewId(int index, quint64 viewId);
    bool IsValidIndex(int index) const { return index >= 0 && index < count(); }
    // Needs the status member; false while the password protects a protected view or the
    // mode blocks it; else whether the view is in use.
    virtual bool IsViewUsable(const DataModel::CViewPropertiesRecord &record) const;
    // The view manager's ids by navigation-bar index, without those that are not usable.
    void GetTabOrder(QList<quint64> &ids) const;
    // Source or target 0 puts the record order back; otherwise the dropped view gets the
    // index of the view on the tab before the target plus 1.
    virtual void OnTabDropped(int source, int target);
    // Moves the tabs into the record order; nothing while a tab is inserted or moved.
    virtual void ReorderTabs();
    virtual void UpdateStyleSettings(quorvel::Gui::CQuorvelStyle *style);

    // A click activates its view a moment later (ActivateView); a command that reads or
    // stores the active view (a save) first carries out a pending activation, so that it
    // acts on the view the bar shows as chosen.
    void ApplyPendingActivation();

    // Tab texts and view ids, for tests and the tool bar.
    QStringList tabTexts() const;
    QList<quint64> tabViewIds() const;

    // The width every tab needs shown whole, side by side.
    int wholeWidth() const;
    // The width the widest tab needs shown whole (the current one always shows).
    int widestTabWidth() const;
    // The width the tabs may take: as many as fit are shown whole, the current one always,
    // the others in order; those after the first that does not fit are hidden.
    void setRoom(int width);
    // The indexes of the hidden tabs, in order.
    QList<int> hiddenTabs() const;

signals:
    // The tabs setRoom() hides are others than before.
    void hiddenTabsChanged();

public slots:
    void ActivateView(int index);
    void ActivateCurrentView();
    void OnAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void OnDataAdded(P7742::DataType dataType, QVariant id, QVariant v);
    void OnDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void OnDataRemoved(P7742::DataType dataType, QVariant id, QVariant v);

protected:
    void tabLayoutChange() override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct DragDetection
    {
        bool pressed = false;
        bool moved = false;
        int targetIndex = -1;
        int sourceIndex = -1;
    };

    bool readView(quint64 viewId, quint64 members, DataModel::CViewPropertiesRecord &record) const;
    void insertTabFor(int position, const DataModel::CViewPropertiesRecord &record);
    // Shows and hides the tabs for the room given.
    void fitTabs();

    CGuiInterface *m_gui;
    int m_updateDepth = 0;
    DragDetection m_drag;
    QTimer m_activation; // single shot: the deferred activation of the current tab
    int m_room = -1; // below 0: every tab shown
    bool m_fittingTabs = false;
};

} // namespace P7742::GUI
