// Records of the template databases.
#include "DataModel/templateRecord.h"

namespace P7742::DataModel::Templates {

// ---- CTreeRecord

CTreeRecord::CTreeRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_TemplateItem, validMembers, parent)
{ }

CTreeRecord::CTreeRecord(const CTreeRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CTreeRecord &CTreeRecord::operator=(const CTreeRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

const RecordMember *CTreeRecord::tableRows()
{
    // The section rows follow the tree rows: section records share the first two with
    // plain tree records.
    static const RecordMember rows[] = {
        recordMember<&CTreeRecord::m_parentId>(VM_ParentId, "m_parentId"),
        recordMember<&CTreeRecord::m_displayName>(VM_Name, "m_displayName"),
        recordMember<&CTemplateItemRecord::m_description>(VM_Comment, "m_description"),
        recordMember<&CTemplateItemRecord::m_joinedId>(VM_JoinedId, "m_joinedId"),
        recordMember<&CTemplateItemRecord::m_table>(CTemplateItemRecord::VM_Table, "m_table"),
    };
    return rows;
}

RecordMemberTable CTreeRecord::memberTable() const
{
    return {tableRows(), kBaseRowCount};
}

// ---- CTemplateItemRecord

CTemplateItemRecord::CTemplateItemRecord(QObject *parent)
    : CTemplateItemRecord(0, parent)
{ }

CTemplateItemRecord::CTemplateItemRecord(unsigned long long validMembers, QObject *parent)
    : CTreeRecord(validMembers, parent)
{
    registerRecordMetaType<CTemplateItemRecord>("P7742::DataModel::Templates::CTemplateItemRecord",
                                                "CTemplateItemRecord");
}

CTemplateItemRecord::CTemplateItemRecord(const CTemplateItemRecord &other)
    : CTreeRecord(other)
{
    copyMembersFrom(other, ~0ull);
    copyExtras(other);
}

CTemplateItemRecord &CTemplateItemRecord::operator=(const CTemplateItemRecord &other)
{
    CTreeRecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    copyExtras(other);
    return *this;
}

void CTemplateItemRecord::copyExtras(const CTemplateItemRecord &other)
{
    m_icon = other.m_icon;
    m_remoteItems = other.m_remoteItems;
    m_pictures = other.m_pictures;
}

RecordMemberTable CTemplateItemRecord::memberTable() const
{
    return {tableRows(), kBaseRowCount + 3};
}

void CTemplateItemRecord::clear()
{
    setUniqueId(QVariant());
    m_parentId = 1;
    m_displayName.clear();
    m_description.clear();
    m_joinedId = 0;
    m_table = TT_UserTemplates;
    m_icon = QIcon();
    m_remoteItems.clear();
    m_pictures.clear();
    setValidMembers(VM_ParentId);
}

bool CTemplateItemRecord::addRemoteItem(const CRemoteControlRecord &item)
{
    if (item.joinedId() != m_joinedId)
        return false;
    m_remoteItems.append(item);
    addValidMembers(VM_RemoteItems);
    return true;
}

void CTemplateItemRecord::clearRemoteItems()
{
    m_remoteItems.clear();
}

void CTemplateItemRecord::addPicture(const CPictureRecord &picture)
{
    m_pictures.append(picture);
    addValidMembers(VM_Pictures);
}

void CTemplateItemRecord::clearPictures()
{
    m_pictures.clear();
}

bool CTemplateItemRecord::pictureRecord(unsigned long long id, CPictureRecord &picture) const
{
    for (const CPictureRecord &p : m_pictures) {
        if (p.uniqueId().toULongLong() == id) {
            picture = p;
            return true;
        }
    }
    return false;
}

bool CTemplateItemRecord::sameExtraMembers(const ARecord &other) const
{
    const auto *o = qobject_cast<const CTemplateItemRecord *>(&other);
    if (!o)
        return false;
    if (m_icon.isNull() != o->m_icon.isNull() || m_remoteItems.size() != o->m_remoteItems.size()
        || m_pictures.size() != o->m_pictures.size())
        return false;
    for (int i = 0; i < m_remoteItems.size(); ++i)
        if (!m_remoteItems.at(i).sameMembers(o->m_remoteItems.at(i)))
            return false;
    for (int i = 0; i < m_pictures.size(); ++i)
        if (!m_pictures.at(i).sameMembers(o->m_pictures.at(i)))
            return false;
    return true;
}

} // namespace P7742::DataModel::Templates
