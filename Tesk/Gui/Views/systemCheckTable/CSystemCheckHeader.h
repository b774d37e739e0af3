#pragma once

// CSystemCheckHeader: the system check table's horizontal header: over the three impedance
// sections it draws their captions, the scale labels (or "calib" and "check") and the sort
// arrow, each with the section it stands over as the header lays the section out.

#include "Gui/Views/channelTable/CChannelTableModel.h"

#include <QHeaderView>

namespace P7742::GUI::Views::SystemCheckTable {

class CSystemCheckHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit CSystemCheckHeader(Qt::Orientation orientation = Qt::Horizontal, QWidget *parent = nullptr);
    ~CSystemCheckHeader() override;

    // The overlay of an impedance section; null for any other kind or a section not shown.
    // x gets the section's position on the viewport (the header's own offset applied).
    QPixmap createPixmap(ChannelTable::ChannelColumn kind, int &x) const;
    // The caption painted over an impedance section; empty for any other kind.
    static QString caption(ChannelTable::ChannelColumn kind);
    // The narrowest section of an impedance kind that shows whole what the header paints over
    // it (the caption beside the sort mark, the scale's or the "calib" and "check" labels) and
    // the values its cells paint in the font given, with the style's header margin about each
    // text; 0 for any other kind.
    int sectionWidthHint(ChannelTable::ChannelColumn kind, const QFontMetrics &cells) const;

protected:
    // The section's own background and frame, then the overlay of an impedance section over
    // it, in the rect the header paints the section in: painted once per section, with it.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    // The sort mark of the order: the style's arrow image.
    static QPixmap sortArrow(Qt::SortOrder order);
    // The room the sort mark takes at a section's right edge, its gap included.
    static int sortArrowRoom(const QPixmap &arrow);
    // The impedance kind a section shows; CCOL_None for any other.
    ChannelTable::ChannelColumn impedanceKind(int logicalIndex) const;
    // The overlay of an impedance section of the width given (a pixel narrower and lower than
    // the section, its separator and bottom line left out), on the ground given.
    QPixmap sectionPixmap(ChannelTable::ChannelColumn kind, int section, int size, const QColor &ground) const;
};

} // namespace P7742::GUI::Views::SystemCheckTable
