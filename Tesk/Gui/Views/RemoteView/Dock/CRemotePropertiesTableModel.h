#pragma once

// CRemotePropertiesTableModel: the properties table (caption, value) over one property set.
// It chooses the set from the selected item ids (none: the active remote view, or the items
// selected on it), maps its rows to PropertiesTableRow values and back, and turns every edit
// into a call of the set followed by the refresh signals of the rows the edit touches.

#include "AProperties.h"

#include "Gui/Views/propertyEditor/APropertiesTableModel.h"

#include <QHash>

#include <memory>

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemotePropertiesTableModel : public APropertiesTableModel
{
    Q_OBJECT

public:
    explicit CRemotePropertiesTableModel(QObject *parent = nullptr);
    ~CRemotePropertiesTableModel() override;

    // Rebuilds the model for the ids, with one reset.
    void setColumnIds(const QList<quint64> &ids);
    using APropertiesTableModel::setColumnIds;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The model row of a table row, -1 when not shown; the table row of a model row, -1 when
    // the model row does not exist.
    int mapTableRowToIndexRow(PropertiesTableRow row) const;
    int mapIndexRowToTableRow(int modelRow) const;
    // The on/off button's text of a model row.
    QString caption(int modelRow) const;
    QPair<double, double> limits(int modelRow) const;
    double stepWidth(int modelRow) const;
    PropertiesChoiceList dropDownContent(int modelRow) const;
    static int simpleControlType(int row);
    QList<int> simpleControlTypes() const;

    void updateTargetDropDown();
    void updatePictureDropDown();
    void updateProperties(quint64 changes);
    void clearPointer();
    void clearInternalData();

    AProperties *properties() const { return m_properties.get(); }

signals:
    void rowDataChanged(const QModelIndex &index);
    void update(const QModelIndex &index);

protected:
    // The set for the ids (already resolved: none means the view itself); null when none.
    virtual std::unique_ptr<AProperties> createProperties(const QList<quint64> &ids) const;

private:
    // The index the set sees: the mapped row, column 1.
    QModelIndex substitute(const QModelIndex &index) const;
    QVariant toolTip(const QModelIndex &index) const;
    // rowDataChanged for the value cell and update for both cells of the model row.
    void refreshRow(int modelRow, bool repaint);

    QHash<int, PropertiesTableRow> m_indexToRow;
    QHash<int, int> m_rowToIndex;
    std::unique_ptr<AProperties> m_properties;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
