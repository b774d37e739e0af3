#include "Controller/CFirmwareCtrl.h"

#include "Controller/CController.h"
#include "DataModel/project.h"
#include "DataModel/serviceData.h"
#include "webUpdate/CDownloadProperty.h"

#include <utility>

namespace P7742::Controller {

using DataModel::CFirmwareRecord;
using quorvel::CoreLib::WebUpdate::CDownloadProperty;

namespace {

// The id under which a list entry meets its record: the entry's name as listed and its
// version. A record made for an entry carries this id, also when the name is no model the
// core library knows (whose model name is empty); so it is found again at the next list
// change, and two such entries of one version get a record each.
QString entryId(const CDownloadProperty &entry)
{
    return QStringLiteral("%1_%2").arg(entry.m_name, entry.m_version);
}

// The record's state as the entry says; the download link is left alone.
void setFromEntry(CFirmwareRecord &record, const CDownloadProperty &entry)
{
    const bool local = entry.m_location == quorvel::CoreLib::WebUpdate::LocationLocal;
    record.setAction(local ? CFirmwareRecord::AS_None : CFirmwareRecord::AS_DownloadOffered);
    record.setAvailability(local ? CFirmwareRecord::AV_Local : CFirmwareRecord::AV_Download);
    record.setModel(quorvel::CoreLib::deviceStringToEnum(entry.m_name));
    record.setVersion(entry.m_version);
    record.setNotice(entry.m_notice);
    record.setProgress(-1);
    record.setReleaseNotesPresent(false);
}

} // namespace

CFirmwareCtrl::CFirmwareCtrl(CController *controller, QObject *parent) : QObject(parent), m_controller(controller) {}

CFirmwareRecord *CFirmwareCtrl::firmwareRecord(const QString &id, GUI::FirmwareType type) const
{
    if (type != GUI::FT_Amplifier || !m_controller)
        return nullptr;
    DataModel::CProject *project = m_controller->currentProject();
    DataModel::CServiceData *data = project ? project->dataSet().serviceData() : nullptr;
    return data ? data->amplifierFirmwareData(id) : nullptr;
}

void CFirmwareCtrl::setAmplifierFirmwareProperties(const QList<CDownloadProperty *> &list)
{
    DataModel::CProject *project = m_controller ? m_controller->currentProject() : nullptr;
    if (project == nullptr || project->dataSet().serviceData() == nullptr)
        return;
    QStringList projectIds;
    project->dataSet().listValueRecordIds(DG_AmplifierFirmware, projectIds);
    QStringList toRemove = projectIds;

    QList<std::pair<QString, CDownloadProperty *>> pairs;
    for (CDownloadProperty *entry : list) {
        if (entry != nullptr)
            pairs.append({ entryId(*entry), entry });
    }
    // Entries that have a record already leave the pairs; their ids stay.
    for (int p = pairs.size() - 1; p >= 0; --p) {
        for (int r = toRemove.size() - 1; r >= 0; --r) {
            if (toRemove.at(r) == pairs.at(p).first) {
                toRemove.removeAt(r);
                pairs.removeAt(p);
                break;
            }
        }
    }
    for (const QString &id : std::as_const(toRemove)) {
        emit amplifierFirmwareRemoved(id);
        projectIds.removeOne(id);
    }

    CFirmwareRecord record;
    for (const auto &pair : std::as_const(pairs)) {
        setFromEntry(record, *pair.second);
        record.setUniqueId(pair.first);
        record.setDownloadProperty(pair.second);
        emit amplifierFirmwareAdded(record);
        if (CFirmwareRecord *stored = firmwareRecord(record.uniqueId().toString(), GUI::FT_Amplifier))
            stored->connectDownloadSignals(true);
    }

    for (const QString &id : std::as_const(projectIds)) {
        CFirmwareRecord *stored = firmwareRecord(id, GUI::FT_Amplifier);
        const CDownloadProperty *entry = stored ? stored->downloadProperty() : nullptr;
        // A running download keeps its state; a record whose entry is gone has nothing to show.
        if (entry == nullptr || stored->action() == CFirmwareRecord::AS_Downloading)
            continue;
        setFromEntry(*stored, *entry);
        m_controller->emitDataChanged(DT_Firmware, id, ~0ULL, QVariant());
    }
}

} // namespace P7742::Controller
