#pragma once

// CTableEditDelegate: editable text cells: a one-line editor held to the device-text rule and
// the look of an edit field in the cell.

#include "CTabItemDelegate.h"

namespace P7742::GUI {

class CTableEditDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit CTableEditDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The text rectangle of the standard layout, 3 pixels shorter at top and bottom.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Line feeds replaced by the line separator U+2028.
    static QString replaceNewLine(const QString &text);

protected:
    // The edit field: a filled box, framed in the focus or the shadow colour.
    void drawBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

} // namespace P7742::GUI
