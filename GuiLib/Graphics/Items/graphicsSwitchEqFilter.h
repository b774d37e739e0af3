#pragma once
// The filter button of the large EQ items: a switch showing a caption at its top left and a
// 51 x 25 filter-shape icon below it. Made directly by its users, stored as a switch.

#include "graphicsSwitch.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSwitchEqFilter : public CGraphicsSwitch
{
    Q_OBJECT
public:
    static constexpr QSize iconSize { 51, 25 };

    explicit CGraphicsSwitchEqFilter(quint64 uniqueId = 0, const QString &text = QString(),
                                     QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    CGraphicsSwitchEqFilter(const CGraphicsSwitchEqFilter &other);
    CGraphicsSwitchEqFilter &operator=(const CGraphicsSwitchEqFilter &other);
    ~CGraphicsSwitchEqFilter() override;

    static CGraphicsSwitchEqFilter *createItem(const CGraphicsSwitchEqFilter *other);

    uchar usedBands() const { return m_usedBands; }
    void initStyleOption(CStyleOptionRemoteButton *option) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

public Q_SLOTS:
    void setUsedBands(uchar bands);

private:
    uchar m_usedBands = 1;
};

} // namespace quorvel::Gui::Graphics::Items
