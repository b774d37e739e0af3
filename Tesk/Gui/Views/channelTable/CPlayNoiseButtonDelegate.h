#pragma once

// CPlayNoiseButtonDelegate: the "Noise" column's delegate: a play button editor per cell and
// only the cell's background underneath (the attention colour for a selected marked row).

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::ChannelTable {

class CPlayNoiseButtonEditor;

class CPlayNoiseButtonDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit CPlayNoiseButtonDelegate(bool drawGridLine, QObject *parent = nullptr);
    ~CPlayNoiseButtonDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The item background and, with the flag, the grid line (hides the base's non-virtual one).
    void drawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const;
    // A registered play button editor for the cell.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // The editor writes nothing back.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace P7742::GUI::Views::ChannelTable
