#pragma once

// CMiniViewManager: a grid of home-view tiles in the order of the views' home-view indexes.
// It passes the tiles' clicks on, lets the user move a tile by drag and drop within the grid,
// and writes the dropped tile's new index into the view's record; the new order arrives as
// the records' change notifications.

#include "ApplicationMode.h"
#include "CStyleWidget.h"
#include "DataType.h"
#include "Gui/CMiniView.h"

#include <QList>
#include <QRect>
#include <QVariant>

namespace quorvel::Gui {
class CFlowLayout;
}

namespace P7742::GUI {

class CGuiInterface;

class CMiniViewManager : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    // gui is not owned.
    explicit CMiniViewManager(CGuiInterface *gui, QWidget *parent = nullptr);
    ~CMiniViewManager() override;

    QList<quint64> listViewIds() const;
    QList<quint64> listViewIdsSelected() const;
    CMiniView *miniView(quint64 viewId) const;
    // i within the tiles, else the number of tiles.
    int checkIndex(int index) const;
    // Lays the tiles out again in list order when layout, list and indexes disagree (or when
    // forced).
    void resortMiniViews(bool force);
    // The rectangle of the drop place at a point: the grid cell of the first tile's size.
    QRect dropPoint(const QPoint &point) const;
    QRect dropIndicator() const { return m_dropIndicator; }
    void setDragDropAllowed(bool allowed);
    bool isDragDropAllowed() const { return m_dragDropAllowed; }

public slots:
    bool addMiniView(qulonglong viewId = 0, P7742::GUI::CMiniView::ViewObjects viewElements = {},
                     bool checkable = false, bool enable = true);
    void removeMiniView(qulonglong viewId);
    void removeMiniView(P7742::GUI::CMiniView *miniView);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;
    virtual void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    virtual void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                        P7742::ApplicationOnlineOperationMode newMode);
    virtual void onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);

signals:
    void miniViewClicked(qulonglong viewId);
    void miniViewInUseClicked(qulonglong viewId, bool checked);
    void miniViewDeleteClicked(qulonglong viewId);
    // Declared for listeners of a new order; a new order reaches them as record changes.
    void miniViewOrderChanged(QList<quint64> viewIds);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Lays the tiles out again once they are visible: a tile added while the grid was hidden
    // was skipped by the layout (hidden then) and would sit at the origin, over the first tile.
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The new home-view index for a drop indicator at topLeft; -1 with fewer than two tiles.
    int dropIndex(const QPoint &topLeft) const;

    CGuiInterface *m_gui;
    quorvel::Gui::CFlowLayout *m_layout = nullptr;
    QList<CMiniView *> m_miniViews; // owned
    bool m_dragDropAllowed = false;
    QRect m_dropIndicator;
};

} // namespace P7742::GUI
