#pragma once
// The application's multi-switch item: a container around one library switch row that hands
// the item's settings down to it and keeps its own rectangle the size the row needs.

#include "Graphics/Items/graphicsContainer.h"

namespace quorvel::Gui::Graphics::Items {
class CGraphicsMultiSwitch;
}

namespace P7742::GUI::GraphicsItems {

class CMultiSwitch : public quorvel::Gui::Graphics::Items::AGraphicsContainer
{
    Q_OBJECT
public:
    using CGraphicsMultiSwitch = quorvel::Gui::Graphics::Items::CGraphicsMultiSwitch;
    using TrackerHandle = quorvel::Gui::Graphics::Items::TrackerHandle;
    using TrackerMovingDirections = quorvel::Gui::Graphics::Items::TrackerMovingDirections;

    // 100 x 24 at (0, 0), no main colour.
    explicit CMultiSwitch(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    // The container data of other; the copy's rectChanged() is not connected.
    CMultiSwitch(const CMultiSwitch &other);
    CMultiSwitch &operator=(const CMultiSwitch &other);
    ~CMultiSwitch() override;

    // A copy of source, or a new item with id 0 and no parent. The caller owns it.
    static CMultiSwitch *createItem(const CMultiSwitch *source);

    // The wrapped switch row, null while none is installed.
    CGraphicsMultiSwitch *multiSwitchControl() const;
    // Sets the number of switches of the wrapped row; nothing without one.
    void setCount(int count);

    int type() const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    QStringList functionKeys() const override;
    quorvel::Gui::RemoteControlType remoteControlType() const override;
    void setRect(const QRectF &rect) override;
    void onItemRectChanged(qulonglong uniqueId, const QRectF &rect) override;
    void setFunctionKey(const QString &key) override;
    void setTargetType(quorvel::Gui::TargetType type) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    void onTrackingFinished(TrackerHandle handle, QPointF pos);

Q_SIGNALS:
    void rectChanged();

public Q_SLOTS:
    // Replaces the wrapped row by sw (which the container then owns); null changes nothing.
    void setMultiSwitchControl(quorvel::Gui::Graphics::Items::CGraphicsMultiSwitch *sw);

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

protected Q_SLOTS:
    // The container takes the size of the wrapped row's bounding rectangle.
    void normalizeRect();

private:
    quorvel::Gui::Graphics::Items::CControlData *wrapped() const;
};

} // namespace P7742::GUI::GraphicsItems
