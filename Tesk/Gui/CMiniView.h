#pragma once

// CMiniView: a home-view tile for one view: its icon and display name, a lock symbol for a
// protected view, and up to two corner buttons (take the view into or out of use, delete a
// user view). Clicks are reported as signals with the view id; a drag carries the view id to
// another place of the same tile grid. The tile reads its view's record and writes nothing.

#include "ApplicationMode.h"
#include "CPushButton.h"
#include "DataModel/view.h"
#include "DataType.h"

#include <QFlags>
#include <QPoint>
#include <QVariant>

namespace P7742::GUI {

class CGuiInterface;
class CMiniViewButton;

class CMiniView : public quorvel::Gui::CPushButton
{
    Q_OBJECT

public:
    enum ViewObject : unsigned int {
        VO_Name = 1,
        VO_Icon = 2,
        VO_InUseToggle = 4, // checkable, mirrors the in-use flag
        VO_InUseRemove = 8, // a click takes the view out of use
        VO_Delete = 16,
    };
    Q_DECLARE_FLAGS(ViewObjects, ViewObject)

    // The code the tile grid writes into the drag data; the grid sets 2 on its tiles.
    using ViewDragOrigin = qint32;

    // The version at the head of the drag data.
    static const qint32 m_streamVersion = 1;

    // gui is not owned; the tile reads its view through the controller it holds.
    explicit CMiniView(CGuiInterface *gui, QWidget *parent = nullptr);
    ~CMiniView() override;

    void setViewId(quint64 viewId);
    quint64 viewId() const { return m_viewId; }
    // Equal flags change nothing.
    void setViewObjects(ViewObjects objects);
    ViewObjects viewObjects() const { return m_viewObjects; }
    bool showName() const { return m_viewObjects.testFlag(VO_Name); }
    bool showIcon() const { return m_viewObjects.testFlag(VO_Icon); }
    bool showInUseButton() const { return m_viewObjects & (VO_InUseToggle | VO_InUseRemove); }
    bool showDeleteButton() const { return m_viewObjects.testFlag(VO_Delete); }
    void setDragDropAllowed(bool allowed) { m_dragDropAllowed = allowed; }
    bool isDragDropAllowed() const { return m_dragDropAllowed; }
    void setViewDragOrigin(ViewDragOrigin origin) { m_viewDragOrigin = origin; }
    ViewDragOrigin viewDragOrigin() const { return m_viewDragOrigin; }
    int homeViewIndex() const { return m_viewProperties.homeViewIndex(); }
    int naviBarIndex() const { return m_viewProperties.naviBarIndex(); }
    DataModel::ViewType viewType() const { return m_viewProperties.viewType(); }
    bool isInUse() const { return m_viewProperties.isInUse(); }
    bool isProtected() const { return m_viewProperties.isProtected(); }
    QString displayName() const { return m_viewProperties.displayName(); }
    CMiniViewButton *inUseButton() const { return m_inUseButton; }
    CMiniViewButton *deleteButton() const { return m_deleteButton; }

    static QString mimeFormat() { return QStringLiteral("CMiniViewMime"); }
    // The drag data of a tile: version, view id, origin and process id.
    static QByteArray dragData(quint64 viewId, ViewDragOrigin origin);

    // Refreshes the tile's copy of the members in changes; nothing when skip is true.
    void updateProperties(bool skip, quint64 changes);
    void updateContent();
    // Where the name is split into two lines (0: not), with position the length of the
    // elided first line; position becomes where the second line starts (+1).
    static int findWordWrapPos(const QString &text, int &position);
    void startDrag(const QPoint &point);

public slots:
    void onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode);
    void updateStyleSettings();
    void onMiniViewClicked(bool checked = false);
    void onInUseButtonClicked(bool checked = false);
    void onDeleteButtonClicked(bool checked = false);

signals:
    void miniViewClicked(qulonglong viewId);
    void inUseClicked(qulonglong viewId, bool checked);
    void deleteClicked(qulonglong viewId);

protected:
    bool event(QEvent *event) override;
    // A click on a disabled corner button counts as one on the disabled tile.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createDeleteButton();
    void createInUseButton();
    void setButtonImages();
    // In-use button top right, delete button bottom left.
    void placeCornerButtons();
    // Whether the press and move may start a drag now.
    bool mayDrag(Qt::MouseButtons buttons) const;
    void paintName(QPainter &painter, const QStyleOption &option, const QPoint &shift, int margin, int reserved);
    // A click on the tile while it is disabled: when the mode blocks the view, the main
    // window's status bar says why.
    void noteDisabledClick();

    CGuiInterface *m_gui;
    CMiniViewButton *m_deleteButton = nullptr; // child, may be absent
    CMiniViewButton *m_inUseButton = nullptr;  // child, may be absent
    bool m_dragDropAllowed = false;
    qint32 m_pressX = 0;
    qint32 m_pressY = 0;
    DataModel::CViewPropertiesRecord m_viewProperties;
    ViewDragOrigin m_viewDragOrigin = 0;
    quint64 m_viewId = 0;
    ViewObjects m_viewObjects;
};

} // namespace P7742::GUI

Q_DECLARE_OPERATORS_FOR_FLAGS(P7742::GUI::CMiniView::ViewObjects)
