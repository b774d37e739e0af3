#pragma once

// AIconDelegate: the base of delegates whose cells show an icon made from the cell's value
// (status columns).

#include "CTabItemDelegate.h"

#include <QPixmap>

namespace P7742::GUI {

class AIconDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit AIconDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override = 0;
    // The icon of the cell's value.
    virtual QPixmap createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const = 0;
};

} // namespace P7742::GUI
