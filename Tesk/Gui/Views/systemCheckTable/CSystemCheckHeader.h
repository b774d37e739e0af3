#pragma once

// CSystemCheckHeader: the system check table's horizontal header: over the three impedance
// sections it draws their captions, the scale labels (or "calib" and "check") and the sort
// arrow, shifted by the table's horizontal scroll value.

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
    // x gets the section's position on the viewport.
    QPixmap createPixmap(ChannelTable::ChannelColumn kind, int &x) const;
    int drawingOffset() const { return m_offset; }

public slots:
    void onHorizontalScrollbarChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_offset = 0;
};

} // namespace P7742::GUI::Views::SystemCheckTable
