#pragma once
// The large 16-band EQ: graph editor, one row of band parameters and five type buttons.

#include "graphicsEq16Band.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics {
class CGraphicsEqGraphEditor;
}

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsEq16BandLarge : public CGraphicsEq16Band
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_Eq16BandLarge };

    CGraphicsEq16BandLarge(RemoteControlType type, quint64 uniqueId,
                           QGraphicsItem *parent = nullptr);
    explicit CGraphicsEq16BandLarge(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    ~CGraphicsEq16BandLarge() override;

    static CGraphicsEq16BandLarge *createItem(const CGraphicsEq16BandLarge *source);

    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void updateStyleSettings() override;
    void layoutItems() override;
    void createFilterButtons() override;
    Graphics::CGraphicsEqGraph *createGraphObject() override;
    void layoutBandParams(const QRectF &r) override;
    void updateControls() override;
    Graphics::CGraphicsEqGraphEditor *editGraph() const;

protected Q_SLOTS:
    void onAction(quorvel::Gui::CRemoteActionData &data) override;
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
};

} // namespace quorvel::Gui::Graphics::Items
