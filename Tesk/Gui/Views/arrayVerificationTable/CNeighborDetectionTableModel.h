#pragma once

// CNeighborDetectionTableModel: the array-verification table: the noise-generator channel
// table with the nominal position of each row's cabinet (values the host stores per row), the
// position the last verification run found (read from the device) and its time. A row whose
// cabinet sits at the wrong place or whose measurement failed is marked: critical icon and
// the attention background on every column.

#include "Gui/Views/channelTable/ANoiseGenChannelTableModel.h"

#include <QHash>

#include <array>

namespace P7742::GUI::Views::DeviceChannelTable {

class CNeighborDetectionTableModel : public ChannelTable::ANoiseGenChannelTableModel
{
    Q_OBJECT

public:
    enum NeighborDetectionRole : int {
        PositionRole = Qt::UserRole,          // nominal: stored; actual: "En_En_PositionAV"
        FirstCabinetRole = Qt::UserRole + 1,  // nominal, stored
        PositionMatchRole = Qt::UserRole + 2, // actual, computed
        VerificationModeRole = Qt::UserRole + 3, // actual: "En_En_ModeAV"
        DeviceOnlineRole = Qt::UserRole + 4,  // actual, computed
        NoSourceGroupRole = Qt::UserRole + 5, // actual, computed
        StackIndexRole = Qt::UserRole + 6,    // nominal, stored
        StackOrderIndexRole = Qt::UserRole + 7, // nominal, stored
        StackCountRole = Qt::UserRole + 8,    // nominal, stored
        StackedCountRole = Qt::UserRole + 9,  // nominal, stored
        AttentionRole = Qt::UserRole + 10,    // actual, computed
    };

    // The icon of an actual-position cell.
    enum class ResultIcon { None, Waiting, Warning, Question, Critical, Activated };

    // What an actual-position cell stands on, read once per request.
    struct ActualState
    {
        bool noSourceGroup = true;
        bool appOnline = false;
        bool deviceOnline = false;
        int mode = 0;      // "En_En_ModeAV": 0 idle, 1 listening, other playing
        int position = -1; // "En_En_PositionAV": a place or a negative result code
        bool match = false; // position equals the row's stored nominal position
    };

    explicit CNeighborDetectionTableModel(const QStringList &ids, QObject *parent = nullptr);
    ~CNeighborDetectionTableModel() override;

    // Empties the stored nominal values; no signal.
    void clearNominalPositions();
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The six stored roles on the nominal-position cell are kept per row (dataChanged);
    // everything else goes to the table kit's write path.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QString sortingString(int row, int kind) const override;
    QString kindCaption(int kind) const override;
    // A row that shows a critical result.
    bool isRowMarked(int row) const override;

    // The source group of the channel's (first) loudspeaker; 0 when none.
    quint64 sourceGroupForChannel(quorvel::CoreLib::DataTypes::CDeviceChannelKey key) const;

    // The row's attention flag, whatever columns are shown.
    bool attention(int row) const;
    ActualState actualState(int row) const;

    // The stack notation of a sub-array cabinet: "R02-03", "C-01", "L01-01".
    static QString stackPositionText(int stackIndex, int stackCount, int stackedCount, int stackOrderIndex);
    // The icon of a state and whether it asks for attention.
    static ResultIcon resultIcon(const ActualState &state, bool &attentionOut);
    // The text of a result code -4 to -1; empty for another value.
    static QString resultCodeText(int code);
    // The tool tip of an online row with a source group; empty otherwise.
    static QString resultToolTip(const ActualState &state);
    // The resource path of the icon for the current colour mode; empty for None.
    static QString resultIconPath(ResultIcon icon);

private:
    int storedValue(int row, int role) const;
    QVariant nominalDisplay(int row) const;
    QVariant actualDisplay(int row, const ActualState &state) const;
    QVariant nominalCell(int row, int role) const;
    QVariant actualCell(const QModelIndex &index, int role) const;
    QVariant rowBackground(const QModelIndex &index) const;
    QString lastVerifiedText(int row) const;

    // One map per stored role (256, 257, 262 to 265), keyed by the row identifier.
    std::array<QHash<QString, int>, 6> m_stored;
};

} // namespace P7742::GUI::Views::DeviceChannelTable
