#pragma once

// AAmplifierColumnsModel: a table of amplifiers side by side: fixed columns first, then one
// column per shown amplifier; one row per property row id ("<channel>/<name>/<record>") that
// at least one shown amplifier has and the model accepts. Each row keeps a CAmplifierRowData
// (Qt::UserRole) with the set of amplifiers contributing it, so a record announced again
// counts once and a row goes with its last amplifier. Cells are read when asked for.

#include "Gui/Views/Tabs/CAmplifierRowData.h"

#include "Gui/recordModel/AItemRecordModel.h"

#include <QPair>

#include <functional>

namespace quorvel::CoreLib::DataTypes {
class CDevicePropertyKey;
}

namespace P7742::GUI::Views::Tabs {

class AAmplifierColumnsModel : public AItemRecordModel
{
    Q_OBJECT

public:
    // (device unique id, device name)
    using AmpPair = QPair<QString, QString>;

    // fixedColumns: the columns before the first amplifier's.
    AAmplifierColumnsModel(P7742::GUI::TableId table, int fixedColumns, QObject *parent);
    ~AAmplifierColumnsModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;

    int firstAmpColumn() const { return m_fixedColumns; }
    int lastAmpColumn() const { return m_fixedColumns + qMax(1, amplifierCount()) - 1; }
    bool isAmpColumn(int column) const { return column >= m_fixedColumns && column < m_fixedColumns + amplifierCount(); }
    int amplifierCount() const { return m_amplifiers.count(); }
    QStringList amplifiers() const;
    // The amplifier's column; -1 when it is not shown.
    int columnOfAmplifier(const QString &id) const;

    // New ids appended as columns in the given order, dropped ones removed; the others keep
    // their columns.
    void setAmplifers(const QStringList &ids);
    bool appendAmplifier(const QString &id) { return insertAmplifier(amplifierCount(), id); }
    // True when the amplifier is shown afterwards; false when its record cannot be read or
    // its id is no device key. The position is clamped to the amplifiers.
    bool insertAmplifier(int position, const QString &id);
    // Takes the amplifier out of every row (rows left without one go) and its column away.
    bool removeAmplifier(const QString &id) { return removeAmplifiers({ id }) > 0; }
    bool removeAmplifier(int position);
    // The same for all the shown amplifiers of ids at once: the rows left without one and the
    // columns go by runs of neighbours, each run in one removal. The number taken away.
    int removeAmplifiers(const QStringList &ids);
    int findAmp(const QString &id, AmpPair &pair) const;
    static bool ampPair(AmpPair &pair, const QString &id);

    // Rows for the row ids the amplifier contributes; ids of properties the model does not
    // accept are ignored. Counted once per amplifier.
    void addProperties(const QStringList &rowIds, const QString &deviceId);
    // The amplifier no longer contributes the rows; rows left without one go.
    void removeProperties(const QStringList &rowIds, const QString &deviceId);

    CAmplifierRowData rowData(int row) const;
    void storeRowData(int row, const CAmplifierRowData &data);

    // Recomputes the row's disagreement flag: with two or more amplifiers, the cells that
    // have a value compared in the first one's type (numbers, and texts that are numbers, as
    // doubles); differentValueFlagChanged when the flag changes.
    void checkForDifferentValues(int row);
    bool isDifferentValue(int row) const;
    static bool isVariantNumber(int type) { return type >= int(QVariant::Bool) && type <= int(QVariant::Double); }
    static bool anyDifferent(const QVector<QVariant> &values, const QVariant &value);

signals:
    void differentValueFlagChanged(int row, bool newFlag);

protected:
    // The row's key text for an amplifier column: "<device>/<row id>".
    QString cellKey(int row, int column) const;
    const QList<AmpPair> &ampPairs() const { return m_amplifiers; }
    // Stable sort of the rows by text(row); each row keeps its value, persistent indexes move.
    void sortRowsByText(Qt::SortOrder order, const std::function<QString(int row)> &text);
    void setAmpName(int position, const QString &name) { m_amplifiers[position].second = name; }

    // Whether a property of that name makes a row.
    virtual bool acceptsProperty(const QString &propertyName) const = 0;
    // Fills in what a new row shows (its display name) for the key of the amplifier bringing it.
    virtual void initRow(CAmplifierRowData &row, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) const = 0;
    // The row value in the model's own meta-type, and back (false for another type).
    virtual QVariant wrapRow(const CAmplifierRowData &row) const = 0;
    virtual bool unwrapRow(const QVariant &value, CAmplifierRowData &row) const = 0;
    // The value of a cell the difference check compares (invalid: passed over).
    virtual QVariant comparedValue(int row, int column) const;

private:
    void removeRowsWithoutAmplifiers();

    QList<AmpPair> m_amplifiers;
    const int m_fixedColumns;
};

} // namespace P7742::GUI::Views::Tabs
