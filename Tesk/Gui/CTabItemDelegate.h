#pragma once

// CTabItemDelegate: the default delegate of the record tables: a line under each cell, rows
// at least 31 pixels high, and a register of the editor widgets open in cells (persistent
// editors) by their cell, so that the table finds a cell's editor for keyboard moves, focus
// and colouring. The register does not own the editors (the view does).

#include <QHash>
#include <QItemDelegate>
#include <QPersistentModelIndex>
#include <QPointer>

namespace P7742::GUI {

class CDelegateEditor;

class CTabItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    static constexpr int MinimumRowHeight = 31;

    explicit CTabItemDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    // The standard painting, then the grid line when the flag is set.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The standard hint, at least 31 pixels high.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The cell's registered editor; null when none.
    QWidget *editorAt(const QModelIndex &index) const;
    void removeEditor(const QModelIndex &index);
    bool horizontalGridLine() const { return m_horizontalGridLine; }

    // A line in the Shadow colour of the current colour group along the cell's bottom.
    virtual void drawHorizontalGridLine(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const;

    // The pixmap aligned in rect by its size on screen (its pixels over its device pixel
    // ratio), so that a symbol made for a high-resolution screen sits where it does at ratio 1.
    void drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                        const QPixmap &pixmap) const override;

    // The colour group of the option's state.
    static QPalette::ColorGroup colorGroup(const QStyleOptionViewItem &option);

public slots:
    // Registers the editor under its cell ("ModelIndexId"); a later editor of the same cell
    // replaces the entry. Null is ignored.
    void onCreateEditor(P7742::GUI::CDelegateEditor *editor);

private:
    bool m_horizontalGridLine;
    QHash<QPersistentModelIndex, QPointer<QWidget>> m_editors;
};

} // namespace P7742::GUI
