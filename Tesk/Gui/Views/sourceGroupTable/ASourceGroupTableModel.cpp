// The source group tables' columns, flags and records.
#include "ASourceGroupTableModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CSourceManager.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/sourceGroup.h"

namespace P7742::GUI::Views::SourceGroupTable {

using DataModel::CSourceGroupRecord;

static_assert(sizeof(CSourceGroupRecord) <= ARecordModel::RecordBufferSize &&
                  alignof(CSourceGroupRecord) <= alignof(ARecordModel::RecordBuffer),
              "a source group record fits the cell read's buffer");

ASourceGroupTableModel::ASourceGroupTableModel(const QStringList &ids, QObject *parent)
    : AKindRecordModel(ids, TID_Sources, parent)
{
}

ASourceGroupTableModel::~ASourceGroupTableModel() = default;

bool ASourceGroupTableModel::recordKind(int kind) const
{
    return kind == SGCOL_Name;
}

QString ASourceGroupTableModel::kindCaption(int kind) const
{
    switch (kind) {
    case SGCOL_Name:
        return tr("Name");
    case SGCOL_StatusSummary:
        return tr("Status summary");
    default:
        return QString();
    }
}

Qt::ItemFlags ASourceGroupTableModel::flags(const QModelIndex &index) const
{
    return rowFlags(index, true);
}

DataModel::ARecord *ASourceGroupTableModel::constructRecord(void *memory, std::size_t size) const
{
    return constructTableRecord<CSourceGroupRecord>(memory, size, __FILE__, __LINE__);
}

quint64 ASourceGroupTableModel::groupId(int row) const
{
    return uniqueId(row).toULongLong();
}

quint64 ASourceGroupTableModel::loudspeakerGroup(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key)
{
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    Controller::AController *controller = CApplication::controller();
    const QList<quint64> speakers = sources && key.isValid() ? sources->listLoudspeakers(key) : QList<quint64>();
    if (speakers.isEmpty() || !controller)
        return 0;
    DataModel::CLoudspeakerRecord speaker(DataModel::VM_ParentId);
    speaker.setUniqueId(QVariant(speakers.first()));
    return controller->getRecord(&speaker, nullptr) ? speaker.sourceGroupKey().sourceGroupId() : 0;
}

} // namespace P7742::GUI::Views::SourceGroupTable
