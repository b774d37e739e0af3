#pragma once
// The large 4-band EQ: the graph editor, large filter buttons and rows that keep the graph's
// aspect ratio.

#include "graphicsEq4Band.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsEq4BandLarge : public CGraphicsEq4Band
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_Eq4BandLarge };

    CGraphicsEq4BandLarge(RemoteControlType type, quint64 uniqueId,
                          QGraphicsItem *parent = nullptr);
    explicit CGraphicsEq4BandLarge(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    ~CGraphicsEq4BandLarge() override;

    static CGraphicsEq4BandLarge *createItem(const CGraphicsEq4BandLarge *source);

    int type() const override { return QGraphicsItem::UserType + RCT_Eq4BandLarge; }
    // A default notch for type 2, a default PEQ for type 1, else null; the caller owns it.
    CEqFilter *requestNewFilter(int type) const override;
    Graphics::CGraphicsEqGraph *createGraphObject() override;
    void createFilterButtons() override;
    void createBandParams() override;
    void layoutItems() override;
    void layoutBandParams(const QRectF &r) override;
    void updateControls() override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void serializeBinary(QDataStream &stream, bool load) override;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
};

} // namespace quorvel::Gui::Graphics::Items
