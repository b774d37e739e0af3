// CCommonData: construction, the group-tree root, the singleton writes, project
// information and settings, destruction.
#include "DataModel/commonData.h"

#include <QCoreApplication>

namespace P7742::DataModel {

namespace {
const char kCommonDataUnit[] = "DataModel/commonData";
}

CCommonData::CCommonData(QObject *parent)
    : AModuleData(parent)
    , m_interfaceList(std::make_unique<CInterfaceList>())
    , m_projectInfo(std::make_unique<CProjectInfo>(1, 26))
    , m_projectSettings(std::make_unique<CProjectSettings>())
{
    createRootNode();
}

CCommonData::~CCommonData()
{
    // Nothing is written while destroying.
    m_interfaceList.reset();
    m_channelById.clear();
    m_channels.clear();
    m_deviceById.clear();
    m_devices.clear();
    m_devicesByRemId.clear();
    m_projectInfo.reset();
    m_projectSettings.reset();
    m_groupNodes.clear();
    m_channelNodes.clear();
    m_sourceGroups.clear();
    m_pictures.clear();
    m_devicePropertyIndex.clear();
    m_deviceProperties.clear();
    m_views.clear();
}

CGroupNode *CCommonData::createRootNode()
{
    if (CGroupNode *root = m_groupNodes.find(1))
        return root;
    auto root = std::make_unique<CGroupNode>();
    root->setDisplayName(QCoreApplication::translate("CCommonData", "ROOT"));
    root->setParentGroup(0);
    root->setUniqueId(1);
    root->setFlags(GF_Locked);
    root->setGroupType(GT_Group);
    return m_groupNodes.insert(1, std::move(root));
}

bool CCommonData::forceWrite(ARecord::RecordType type, const QVariant &, unsigned long long members,
                             unsigned long long *written)
{
    ADataModelEntry *entry = nullptr;
    switch (type) {
    case ARecord::RT_ProjectSettings:
        entry = m_projectSettings.get();
        break;
    case ARecord::RT_ProjectInfo:
        entry = m_projectInfo.get();
        break;
    default:
        qCritical("Using undefined RecordType %d in %s %d", int(type), kCommonDataUnit, __LINE__);
        return false;
    }
    return entry && entry->serialize(true, members, getDbConnectionName(), written);
}

// ---- project information and settings

namespace {
// The write step of the two singletons: changed members of interest are written at once.
// The connection's name is read only for a change that is written.
unsigned long long setSingleton(ADataModelEntry *entry, const ARecord *record, bool *changed,
                                unsigned long long written, const AModuleData &data)
{
    if (changed)
        *changed = false;
    if (!record || !entry)
        return 0;
    const unsigned long long mask = entry->fillEntry(record);
    if (mask & written) {
        if (changed)
            *changed = true;
        entry->serialize(true, mask, data.getDbConnectionName());
    }
    return mask;
}
} // namespace

bool CCommonData::projectInfoRecord(ARecord *record) const
{
    return record && m_projectInfo && m_projectInfo->fillRecord(record);
}

unsigned long long CCommonData::setProjectInfoRecord(const ARecord *record, bool *changed)
{
    return setSingleton(m_projectInfo.get(), record, changed, ProjectInfoMembers, *this);
}

void CCommonData::resetProjectInfo()
{
    if (!m_projectInfo)
        return;
    m_projectInfo->clear();
    m_projectInfo->serialize(true, ProjectInfoMembers, getDbConnectionName());
}

bool CCommonData::checkPassword(const QString &text)
{
    return m_projectInfo && m_projectInfo->checkPassword(text);
}

QString CCommonData::enteredPassword() const
{
    return m_projectInfo ? m_projectInfo->passwordClearText() : QString();
}

bool CCommonData::projectSettingsRecord(ARecord *record) const
{
    return record && m_projectSettings && m_projectSettings->fillRecord(record);
}

unsigned long long CCommonData::setProjectSettingsRecord(const ARecord *record, bool *changed)
{
    return setSingleton(m_projectSettings.get(), record, changed, ProjectSettingsMembers, *this);
}

} // namespace P7742::DataModel
