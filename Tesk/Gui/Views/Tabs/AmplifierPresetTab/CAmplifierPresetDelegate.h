#pragma once

// CAmplifierPresetDelegate: paints the preset slot cells: rows on which the amplifiers
// disagree in the attention colour, and in each amplifier's active slot its marker (active,
// or modified) at the right edge of the cell.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

class CAmplifierPresetDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    enum MarkerFlag : int {
        MF_None = 0,
        MF_Activated = 1,
        MF_Modified = 2,
    };

    explicit CAmplifierPresetDelegate(bool horizontalGridLine, QObject *parent = nullptr);
    ~CAmplifierPresetDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The default background, or for a different row that is not selected the Mid brush.
    virtual void drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const;
    virtual QPixmap createPixmap(int markerFlags, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // The marker of the cell: the amplifier's active slot is the row's (activated, or
    // modified when "Status_PresetModified" is 1); none when a record cannot be read.
    static MarkerFlag markerOf(const QModelIndex &index);
};

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
