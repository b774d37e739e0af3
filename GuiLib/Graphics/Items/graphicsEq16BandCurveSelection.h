#pragma once
// A 16-band EQ that shows and edits both curves of its EQ and switches the device between them.

#include "graphicsEq16Band.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsEq16BandCurveSelection : public CGraphicsEq16Band
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + RCT_Eq16BandCurveSel };
    // The state flags shown on the curve buttons.
    static const quint32 flagsToCheck = 0xC005;

    CGraphicsEq16BandCurveSelection(RemoteControlType type, quint64 uniqueId,
                                    QGraphicsItem *parent = nullptr);
    explicit CGraphicsEq16BandCurveSelection(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    ~CGraphicsEq16BandCurveSelection() override;

    static CGraphicsEq16BandCurveSelection *createItem(const CGraphicsEq16BandCurveSelection *source);

    CEqData *createEqData() override;
    void updateControls() override;
    bool mapRecordNumber2BandAddress(CoreLib::DataTypes::CEqBandAddress &address,
                                     quint16 record) const override;
    void setState(StateFlags flags) override;
    virtual void removeSingleState(StateFlag flag);
    virtual void setSingleState(StateFlag flag);

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

protected:
    // Selects the curve and tells the device.
    void selectCurve(int index);
    // Adds or removes a flag on one curve button.
    void markButton(ControlId id, quint32 flag, bool on);
};

} // namespace quorvel::Gui::Graphics::Items
