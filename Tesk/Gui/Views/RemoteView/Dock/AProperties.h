#pragma once

// AProperties: the property set behind the properties table (one item, several items or the
// view). The table model owns one at a time and sees its lines only as PropertiesTableRow
// values; the base gives the captions, the drop-down lists all sets share and the defaults a
// newly targeted item takes from its function.

#include "PropertiesTableRow.h"

#include <QModelIndex>
#include <QObject>
#include <QPair>
#include <QVariant>

namespace P7742::DataModel {
class CRemoteControlRecord;
}

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemotePropertiesTableModel;

// The choices of a combo-box row: (value, display text).
using PropertiesChoice = QPair<QVariant, QVariant>;
using PropertiesChoiceList = QList<PropertiesChoice>;

class AProperties : public QObject
{
public:
    // The "Function" value of several items with different functions.
    static const QString multipleFunctionsToken;
    // The "Function" value of an item whose function belongs to a hidden feature.
    static const QString hiddenFunctionToken;

    using QObject::QObject;

    virtual void clear() = 0;
    // The value of a row: index.row() is a PropertiesTableRow, the column 1.
    virtual QVariant data(const QModelIndex &index, int role) const = 0;
    virtual PropertiesChoiceList dropDownContent(PropertiesTableRow row) const;
    // Editable and enabled for a valid index.
    virtual Qt::ItemFlags flags(const QModelIndex &index) const;
    // (minimum, maximum) of a spin-box row; (0, 0) here.
    virtual QPair<double, double> limits(PropertiesTableRow row) const;
    // Fills an item record that names function key, control type and target type with its
    // function's defaults; a relative Fader or Digital gets limits symmetric about zero.
    virtual bool propertyDefaults(DataModel::CRemoteControlRecord &record) const;
    virtual QString rowCaption(PropertiesTableRow row) const;
    virtual bool setData(const QModelIndex &index, const QVariant &value, int role) = 0;
    virtual double stepWidth(PropertiesTableRow row) const;
    virtual QList<PropertiesTableRow> tableRows() const = 0;
    // Re-reads the selection after a data change; true when the value cells must refresh.
    virtual bool updateProperties(quint64 changes, CRemotePropertiesTableModel *model) = 0;
    // Called before a value limit (rows 19, 20) changes.
    virtual void aboutToChangeLimit(PropertiesTableRow, const QVariant &, DataModel::CRemoteControlRecord &) {}

    // The lists shared by every set: alignments, orientation, switch values, pictures, and
    // the remote manager's colours, fonts and target types of the item type.
    PropertiesChoiceList commonDropDownContent(PropertiesTableRow row, quorvel::Gui::RemoteControlType type) const;

    // The symmetric span of a relative item's default range: span^0.5995 on the step for a
    // Fader, the span on 0.5 for a Digital.
    static double relativeSpan(quorvel::Gui::RemoteControlType type, double span, double step);
};

} // namespace P7742::GUI::Views::RemoteView::Dock
