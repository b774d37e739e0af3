#pragma once

// ATemplateRecords: what the controller's record API needs of the templates manager.
// Template records (folders and templates of the template databases) never live in the
// project: the controller hands every read and write of one to the object in the templates
// slot that implements this.

#include <QVariant>

namespace P7742::DataModel {
class ARecord;
}

namespace P7742::Controller {

class ATemplateRecords
{
public:
    virtual ~ATemplateRecords() = default;

    // Fills a template record from the tree its table member names; false when it has none.
    virtual bool getRecord(DataModel::ARecord *record, void *context) const = 0;
    // Writes a template record into its node; the changed members (0: nothing written).
    virtual quint64 setRecord(const QVariant &id, const DataModel::ARecord *record, bool *changed,
                              void *context) = 0;
    // Removes the template (or folder) of the template table; true when it was removed.
    virtual bool removeTemplate(quint64 id, int table)
    {
        Q_UNUSED(id)
        Q_UNUSED(table)
        return false;
    }
};

} // namespace P7742::Controller
