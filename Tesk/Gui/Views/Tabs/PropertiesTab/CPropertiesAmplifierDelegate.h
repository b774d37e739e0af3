#pragma once

// CPropertiesAmplifierDelegate: the cells of the amplifier comparison: the value with its
// decimals and unit (a password-type value as a fixed mask) where no cell editor's control
// shows it, the attention colours on every cell of a row whose amplifiers disagree, and a
// CAmplifierPropertiesEditor for a writeable cell, built from the cell's record.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CPropertiesAmplifierDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    // What a password-type cell shows whatever its value.
    static const QString PasswordMask;

    explicit CPropertiesAmplifierDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The text a cell shows: a double with the record's decimals, then a blank and the unit
    // when it has one; the mask for a password-type property; empty without a value.
    QString cellText(const QModelIndex &index) const;

protected:
    // The normal fill, or the whole cell in the mid brush for an unselected cell of a different row.
    void drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    static bool isDifferentRow(const QModelIndex &index);
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
