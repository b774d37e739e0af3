#pragma once
// The large curve-selection 16-band EQ: both curves, the graph editor and the curve copy.

#include "graphicsEq16BandCurveSelection.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics {
class CGraphicsEqGraphEditor;
}

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsEq16BandCurveSelectionLarge : public CGraphicsEq16BandCurveSelection
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + RCT_Eq16BandCurveSelLarge };

    CGraphicsEq16BandCurveSelectionLarge(RemoteControlType type, quint64 uniqueId,
                                         QGraphicsItem *parent = nullptr);
    explicit CGraphicsEq16BandCurveSelectionLarge(quint64 uniqueId = 0,
                                                  QGraphicsItem *parent = nullptr);
    ~CGraphicsEq16BandCurveSelectionLarge() override;

    static CGraphicsEq16BandCurveSelectionLarge *
    createItem(const CGraphicsEq16BandCurveSelectionLarge *source);

    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void updateStyleSettings() override;
    void layoutItems() override;
    void createFilterButtons() override;
    Graphics::CGraphicsEqGraph *createGraphObject() override;
    void createHeader() override;
    void layoutBandParams(const QRectF &r) override;
    void layoutHeader(const QRectF &r) override;
    void updateControls() override;
    Graphics::CGraphicsEqGraphEditor *editGraph() const;

protected Q_SLOTS:
    void onAction(quorvel::Gui::CRemoteActionData &data) override;
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

private:
    // Copies the running curve into the other one and selects the running one again.
    void copyCurve();
};

} // namespace quorvel::Gui::Graphics::Items
