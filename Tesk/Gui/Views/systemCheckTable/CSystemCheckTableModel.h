#pragma once

// CSystemCheckTableModel: the system check table: the noise-generator channel table with the
// status of each row's last calibration or load check and its impedances (calibrated,
// measured, allowed range). Every value is read from the data model on request; the model
// keeps only the last action per row, the failing codes stored during a run and the display
// flag.

#include "CSystemCheckDelegateData.h"

#include "Controller/SystemCheckAction.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableModel.h"

#include <QHash>
#include <QPair>

namespace P7742::GUI::Views::SystemCheckTable {

class CSystemCheckTableModel : public ChannelTable::ANoiseGenChannelTableModel
{
    Q_OBJECT

public:
    // Role of the stored last-error data of a status cell.
    static constexpr int LastErrorRole = Qt::UserRole + 1;

    explicit CSystemCheckTableModel(const QStringList &ids, QObject *parent = nullptr);
    ~CSystemCheckTableModel() override;

    // Status and impedance cells (display, edit, tool tip: text; Qt::UserRole: the cell's
    // CSystemCheckDelegateData), the failed row's background, the stored last-error data;
    // everything else as the channel table.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // LastErrorRole stores (invalid: removes) the cell's last-error data, without a signal;
    // other roles as the channel table.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QString sortingString(int row, int kind) const override;
    QString kindCaption(int kind) const override;
    // A row whose check failed.
    bool isRowMarked(int row) const override;

    virtual void clearLastErrorData();
    void setLastAction(const QList<QVariant> &ids, Controller::SystemCheckAction action);
    Controller::SystemCheckAction lastAction(const QVariant &id) const;
    bool graphicImpedanceDisplayMode() const { return m_graphicImpedance; }
    // Flips the flag; the host repaints.
    void toggleImpedanceDisplayMode() { m_graphicImpedance = !m_graphicImpedance; }

private:
    // The row's status cell: false with text empty (amplifier unreachable, status not shown)
    // or "Reading..." (states not read yet) and no data.
    bool statusCell(int row, QString &text, CSystemCheckDelegateData &data) const;
    // An impedance cell; false when it does not apply to the row's loudspeaker.
    bool impedanceCell(int row, int kind, QString &text, CSystemCheckDelegateData &data) const;
    QVariant storedLastError(int row, int kind) const;

    // Keyed by (row identifier, column kind): rows inserted, removed or sorted keep their codes.
    QHash<QPair<QString, int>, QVariant> m_lastErrors;
    QHash<QString, Controller::SystemCheckAction> m_lastActions;
    bool m_graphicImpedance = true;
};

} // namespace P7742::GUI::Views::SystemCheckTable
