#pragma once

// ANoiseGenChannelTableView: the channel table view with a play-noise button in each row's
// "Noise" cell (a persistent editor opened when the row is inserted, closed when it goes).
// Pressing a button makes its channel play pink noise and stops every other channel of the
// table; releasing it stops that channel. The buttons' states follow the data model through
// UpdatePlayNoiseButtonState, which the hosts call when the properties change.

#include "CChannelTableView.h"

#include <QPersistentModelIndex>

namespace P7742::GUI::Views::ChannelTable {

class CPlayNoiseButtonEditor;

class ANoiseGenChannelTableView : public CChannelTableView
{
    Q_OBJECT

public:
    explicit ANoiseGenChannelTableView(QWidget *parent = nullptr);
    ~ANoiseGenChannelTableView() override;

    // The row's button enabled only online, for a connected amplifier without timeout whose
    // power is in order, on an unmuted channel whose generator mode reads; checked while it
    // plays pink noise. A negative row: every row.
    void UpdatePlayNoiseButtonState(int row);

    // The row's play button editor; null when it has none.
    CPlayNoiseButtonEditor *playNoiseEditor(int row) const;

public slots:
    void OnPlayNoiseButtonClicked(const QPersistentModelIndex &index, bool checked = false);

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private:
    int noiseColumn() const;
    void updateRow(int row);
};

} // namespace P7742::GUI::Views::ChannelTable
