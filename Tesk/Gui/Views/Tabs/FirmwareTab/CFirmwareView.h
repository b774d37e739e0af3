#pragma once

// CFirmwareView: the firmware table: the release-notes and action editors open for every
// row; the action editors follow the download notifications.

#include "Gui/CTableView.h"

#include "LoadingState.h"

namespace P7742::GUI::Views::Tabs::FirmwareTab {

class CFirmwareActionEditor;

class CFirmwareView : public CTableView
{
    Q_OBJECT

public:
    CFirmwareView(FirmwareType type, QWidget *parent = nullptr);
    ~CFirmwareView() override;

    FirmwareType firmwareType() const { return m_type; }
    CFirmwareActionEditor *actionEditor(int row) const;

signals:
    void clickedInfoButton(const QString &uniqueId);

public slots:
    // Started: the cancel button; finished: nothing (0) or Download again (progress non-zero);
    // progress: a repaint.
    void onFirmwareLoadingProgressChanged(P7742::GUI::LoadingState state, int row, int progress);

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void onClickedInfo(const QPersistentModelIndex &index);

private:
    const FirmwareType m_type;
};

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
