// The play-noise buttons of the channel tables.
#include "ANoiseGenChannelTableView.h"

#include "ANoiseGenChannelTableModel.h"
#include "CPlayNoiseButtonEditor.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::ChannelTable {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

ANoiseGenChannelTableView::ANoiseGenChannelTableView(QWidget *parent)
    : CChannelTableView(parent)
{
}

ANoiseGenChannelTableView::~ANoiseGenChannelTableView() = default;

int ANoiseGenChannelTableView::noiseColumn() const
{
    const auto *channels = qobject_cast<const CChannelTableModel *>(model());
    return channels ? channels->findColumnByCCOL(CCOL_Noise) : -1;
}

CPlayNoiseButtonEditor *ANoiseGenChannelTableView::playNoiseEditor(int row) const
{
    const int column = noiseColumn();
    if (column < 0)
        return nullptr;
    const QModelIndex index = model()->index(row, column);
    CTabItemDelegate *delegate = tabItemDelegate(index);
    return delegate ? qobject_cast<CPlayNoiseButtonEditor *>(delegate->editorAt(index)) : nullptr;
}

void ANoiseGenChannelTableView::UpdatePlayNoiseButtonState(int row)
{
    if (!model())
        return;
    if (row >= 0) {
        updateRow(row);
        return;
    }
    for (int r = 0; r < model()->rowCount(); ++r)
        updateRow(r);
}

void ANoiseGenChannelTableView::updateRow(int row)
{
    CPlayNoiseButtonEditor *editor = playNoiseEditor(row);
    const auto *channels = qobject_cast<const CChannelTableModel *>(model());
    if (!editor || !channels)
        return;
    bool enabled = false;
    bool checked = false;
    const QString id = channels->uniqueId(row);
    if (appOnlineMode == AOOM_Online && ANoiseGenChannelTableModel::amplifierReachable(id)) {
        QVariant powerOk;
        QVariant mute;
        QVariant mode;
        if (ANoiseGenChannelTableModel::readChannelProperty(id, true, QStringLiteral("Status_PwrOk"), powerOk) &&
            powerOk.toBool() &&
            ANoiseGenChannelTableModel::readChannelProperty(id, false, QStringLiteral("Config_Mute"), mute) &&
            !mute.toBool() &&
            ANoiseGenChannelTableModel::readChannelProperty(id, false, QStringLiteral("Config_FreqGenMode"), mode)) {
            enabled = true;
            checked = mode.toInt() == ANoiseGenChannelTableModel::PinkNoiseMode;
        }
    }
    editor->setEnabled(enabled);
    editor->setChecked(checked);
}

void ANoiseGenChannelTableView::OnPlayNoiseButtonClicked(const QPersistentModelIndex &index, bool checked)
{
    const auto *channels = qobject_cast<const CChannelTableModel *>(model());
    Controller::AController *controller = CApplication::controller();
    if (!channels || !controller || !index.isValid())
        return;
    const auto write = [controller, channels](int row, int mode) {
        const CDeviceChannelKey key = ANoiseGenChannelTableModel::channelKey(channels->uniqueId(row));
        controller->setProperty(CDevicePropertyKey(key.deviceId(), key.channelNumber(),
                                                   QStringLiteral("Config_FreqGenMode"), 0),
                                QVariant(mode));
    };
    if (!checked) {
        write(index.row(), 0);
        return;
    }
    for (int row = 0; row < channels->rowCount(); ++row)
        write(row, row == index.row() ? ANoiseGenChannelTableModel::PinkNoiseMode : 0);
}

void ANoiseGenChannelTableView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    const int column = noiseColumn();
    if (column >= 0) {
        for (int row = start; row <= end; ++row) {
            const QModelIndex index = model()->index(row, column, parent);
            openPersistentEditor(index);
            CTabItemDelegate *delegate = tabItemDelegate(index);
            auto *editor = delegate ? qobject_cast<CPlayNoiseButtonEditor *>(delegate->editorAt(index)) : nullptr;
            if (!editor)
                continue;
            updateRow(row);
            connect(editor, qOverload<QPersistentModelIndex, bool>(&ASingleButtonEditor::clickedButton), this,
                    &ANoiseGenChannelTableView::OnPlayNoiseButtonClicked);
        }
    }
    CChannelTableView::rowsInserted(parent, start, end);
}

void ANoiseGenChannelTableView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    const int column = noiseColumn();
    if (column >= 0) {
        for (int row = start; row <= end; ++row)
            closePersistentEditor(model()->index(row, column, parent));
    }
    CChannelTableView::rowsAboutToBeRemoved(parent, start, end);
}

} // namespace P7742::GUI::Views::ChannelTable
