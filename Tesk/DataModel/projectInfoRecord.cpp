// CProjectInfoRecord: members and version texts of the project information.
#include "DataModel/projectInfo.h"


namespace P7742::DataModel {

CProjectInfoRecord::CProjectInfoRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_ProjectInfo, validMembers, parent)
{
    registerClass();
}

CProjectInfoRecord::CProjectInfoRecord(const CProjectInfoRecord &other)
    : ARecord(other)
{
    copyMembersFrom(other, ~0ull);
}

CProjectInfoRecord &CProjectInfoRecord::operator=(const CProjectInfoRecord &other)
{
    ARecord::operator=(other);
    copyMembersFrom(other, ~0ull);
    return *this;
}

void CProjectInfoRecord::registerClass()
{
    registerRecordMetaType<CProjectInfoRecord>("P7742::DataModel::CProjectInfoRecord", "CProjectInfoRecord");
}

QVariant CProjectInfoRecord::uniqueId() const
{
    return 1;
}

RecordMemberTable CProjectInfoRecord::memberTable() const
{
    using R = CProjectInfoRecord;
    static const RecordMember rows[] = {
        recordMember<&R::m_path>(M_Path),
        recordMember<&R::m_modified>(M_Modified),
        recordMember<&R::m_projectName>(M_ProjectName, "ProjectName"),
        recordMember<&R::m_projectDateTime>(M_ProjectDateTime, "ProjectDateTime"),
        recordMember<&R::m_comment>(M_Comment, "Comment"),
        recordMember<&R::m_authorName>(M_AuthorName, "AuthorName"),
        recordMember<&R::m_authorDateTime>(M_AuthorDateTime, "AuthorDateTime"),
        recordMember<&R::m_projectState>(M_ProjectState),
        recordMember<&R::m_passwordClearText>(M_PasswordClearText, nullptr, RecordMember::Secret),
        recordMember<&R::m_passwordEncrypted>(M_PasswordEncrypted, "Password"),
        recordMember<&R::m_passwordActive>(M_PasswordActive),
        recordMember<&R::m_appVersion>(M_AppVersion, "AppVersion"),
        recordMember<&R::m_appVersionPlenaris>(M_AppVersionPlenaris, "AppVersionPlenaris"),
        recordMember<&R::m_dbVersion>(M_DbVersion, "DbVersion"),
    };
    return {rows, int(std::size(rows))};
}

void CProjectInfoRecord::appVersion(int &major, int &minor, int &bugfix) const
{
    major = m_appVersion.part[0];
    minor = m_appVersion.part[1];
    bugfix = m_appVersion.part[2];
}

void CProjectInfoRecord::setAppVersion(int major, int minor, int bugfix)
{
    setMember(m_appVersion, AppVersionNumber{{major, minor, bugfix}}, M_AppVersion);
}

bool CProjectInfoRecord::setAppVersion(const QString &text)
{
    return setMemberValue(M_AppVersion, text);
}

void CProjectInfoRecord::appVersionPlenaris(int &major, int &minor, int &bugfix) const
{
    major = m_appVersionPlenaris.part[0];
    minor = m_appVersionPlenaris.part[1];
    bugfix = m_appVersionPlenaris.part[2];
}

void CProjectInfoRecord::setAppVersionPlenaris(int major, int minor, int bugfix)
{
    setMember(m_appVersionPlenaris, AppVersionNumber{{major, minor, bugfix}}, M_AppVersionPlenaris);
}

bool CProjectInfoRecord::setAppVersionPlenaris(const QString &text)
{
    return setMemberValue(M_AppVersionPlenaris, text);
}

void CProjectInfoRecord::dbVersion(int &major, int &minor) const
{
    major = m_dbVersion.part[0];
    minor = m_dbVersion.part[1];
}

VersionPair CProjectInfoRecord::dbVersion() const
{
    return VersionPair(m_dbVersion.part[0], m_dbVersion.part[1]);
}

void CProjectInfoRecord::setDbVersion(int major, int minor)
{
    setMember(m_dbVersion, DbVersionNumber{{major, minor}}, M_DbVersion);
}

bool CProjectInfoRecord::setDbVersion(const QString &text)
{
    return setMemberValue(M_DbVersion, text);
}

QString CProjectInfoRecord::appVersionToString(int major, int minor, int bugfix)
{
    return AppVersionNumber{{major, minor, bugfix}}.toString();
}

QString CProjectInfoRecord::dbVersionToString(int major, int minor)
{
    return DbVersionNumber{{major, minor}}.toString();
}

bool CProjectInfoRecord::appVersionFromString(const QString &text, int &major, int &minor, int &bugfix)
{
    AppVersionNumber version;
    if (!version.parse(text))
        return false;
    major = version.part[0];
    minor = version.part[1];
    bugfix = version.part[2];
    return true;
}

bool CProjectInfoRecord::dbVersionFromString(const QString &text, int &major, int &minor)
{
    DbVersionNumber version;
    if (!version.parse(text))
        return false;
    major = version.part[0];
    minor = version.part[1];
    return true;
}

} // namespace P7742::DataModel
