#pragma once
// The large EQ view (view type 1002): a remote view whose canvas holds one EQ control with the
// large EQ of one channel or group property, filling the view, with a label naming the target.

#include "CRemoteView.h"

#include "dataTypes/CKey.h"
#include "types/RemoteControlTypes.h"

class QLabel;

namespace quorvel::Gui::Graphics::Items {
class CGraphicsEqControl;
}

namespace P7742::GUI::Views::RemoteView {

class CLargeEqView : public CRemoteView
{
    Q_OBJECT

public:
    CLargeEqView(quint64 viewId, QWidget *parent);
    ~CLargeEqView() override;

    // Binds the view to a device-property or group-property EQ key; true when the EQ was laid
    // out. Other keys and properties leave the view without EQ.
    bool setTarget(const CKey &key);
    // The stored key; an invalid key before setTarget.
    const CKey &target() const { return m_target; }
    quint64 senderViewId() const { return m_senderViewId; }
    void setSenderViewId(quint64 id) { m_senderViewId = id; }
    // The unique id of the EQ control registered for the target; 0 when none.
    quint64 eqControlId() const { return m_eqControlId; }
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *getEqControl() const;
    // The type of the EQ item bound to the control; RCT_Unknown when none.
    quorvel::Gui::RemoteControlType remoteControlType() const;
    void updateTargetText();
    QLabel *titleLabel() const { return m_titleLabel; }

public Q_SLOTS:
    // The registered EQ control's notice brings its item, which then joins the layout.
    void onRemoteItemAdded(qulonglong id, QVariant v = QVariant()) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

protected Q_SLOTS:
    void onActionHelp() override;
    void OnActionZoomIn() override {}
    void OnActionZoomOut() override {}
    void OnActionZoomReset() override {}
    virtual void onTryAction(quorvel::Gui::CRemoteActionData &data);

private:
    void layoutEq();
    // Puts the EQ control, once its item is there, above the label in the layout (once).
    void addEqToLayout();

    quint64 m_eqControlId = 0;
    quint64 m_senderViewId = 0;
    CKey m_target;
    QLabel *m_titleLabel = nullptr; // owned by its proxy in the canvas's scene
};

} // namespace P7742::GUI::Views::RemoteView
