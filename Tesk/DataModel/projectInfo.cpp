// CProjectInfo: record exchange and the "ProjectInformation" row.
#include "DataModel/projectInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace P7742::DataModel {

namespace {
const char kProjectInfoUnit[] = "DataModel/projectInfo";
const char kExternalConnection[] = "loadExternalsDatabase";
using R = CProjectInfoRecord;

// Members a locked entry keeps: the password and what its digest covers.
constexpr unsigned long long kLockedMembers = R::M_PasswordClearText | R::M_PasswordEncrypted | R::M_ProjectName
    | R::M_ProjectDateTime | R::M_AuthorName | R::M_AuthorDateTime;
constexpr unsigned long long kDigestInputs = 0x7001010;
constexpr int kMaxPasswordLength = 16;
} // namespace

CProjectInfo::CProjectInfo(int dbMajor, int dbMinor, QObject *parent)
    : ADataModelEntry(parent)
{
    clear();
    m_values.setDbVersion(dbMajor, dbMinor);
}

void CProjectInfo::clear()
{
    m_values.m_path.clear();
    m_values.m_modified = false;
    m_values.m_projectName = QCoreApplication::translate("CProjectInfo", "Untitled");
    m_values.m_projectDateTime = QDateTime::currentDateTimeUtc();
    m_values.m_authorDateTime = m_values.m_projectDateTime;
    m_values.m_projectState = R::PS_None;
    m_values.m_comment.clear();
    m_values.m_authorName.clear();
    m_values.m_appVersionPlenaris = AppVersionNumber();
    m_values.m_passwordClearText.clear();
    m_values.m_passwordEncrypted.clear();
    recreatePassword();
}

bool CProjectInfo::setPasswordClearText(const QString &text)
{
    if (text.size() > kMaxPasswordLength)
        return false;
    m_values.m_passwordClearText = text;
    return true;
}

bool CProjectInfo::setPasswordEncrypted(const QByteArray &digest)
{
    if (digest.isEmpty())
        return false;
    m_values.m_passwordEncrypted = digest;
    return true;
}

QString CProjectInfo::tableName() const
{
    return QStringLiteral("ProjectInformation");
}

VersionPair CProjectInfo::tableVersion() const
{
    return VersionPair(2, 0);
}

unsigned long long CProjectInfo::fillEntry(const ARecord *record)
{
    const auto *info = qobject_cast<const CProjectInfoRecord *>(record);
    if (!info)
        return 0;
    unsigned long long given = info->validMembers();
    // The lock test computes a digest: only a record that names a locked member pays for it
    // (the modified flag alone is set at every change of the project).
    if ((given & kLockedMembers) && locked()) {
        unsigned long long differing = 0;
        for (const RecordMember &row : m_values.memberTable())
            if ((row.bit & given & kLockedMembers) && !row.same(m_values, *info))
                differing |= row.bit;
        if (differing)
            qWarning("%s Project is locked: password, name, author and dates are kept. In file %s line %d",
                     "fillEntry", kProjectInfoUnit, __LINE__);
        given &= ~kLockedMembers;
    }

    unsigned long long changed = m_values.takeMembersFrom(
        *info, given & (R::M_Modified | R::M_Path | R::M_ProjectName | R::M_ProjectDateTime | R::M_Comment
                        | R::M_AuthorName | R::M_AuthorDateTime));
    if ((given & R::M_PasswordClearText) && info->m_passwordClearText != m_values.m_passwordClearText) {
        if (setPasswordClearText(info->m_passwordClearText))
            changed |= R::M_PasswordClearText;
        else
            qWarning("%s Password longer than %d characters is not taken. In file %s line %d", "fillEntry",
                     kMaxPasswordLength, kProjectInfoUnit, __LINE__);
    }
    if ((given & R::M_PasswordEncrypted) && info->m_passwordEncrypted != m_values.m_passwordEncrypted) {
        setPasswordEncrypted(info->m_passwordEncrypted);
        changed |= R::M_PasswordEncrypted | R::M_PasswordActive;
    }
    if (given & R::M_PasswordActive)
        qWarning("%s Disabling password is not allowed. Use ::setPasswordClearText(QString()) instead. "
                 "In file %s line %d", "fillEntry", kProjectInfoUnit, __LINE__);
    changed |= m_values.takeMembersFrom(*info, given & (R::M_AppVersion | R::M_AppVersionPlenaris | R::M_ProjectState));
    if (given & R::M_DbVersion)
        qWarning("%s Changing DBVersion is not allowed. In file %s line %d", "fillEntry", kProjectInfoUnit, __LINE__);
    if ((changed & kDigestInputs) && !(changed & R::M_PasswordEncrypted) && recreatePassword())
        changed |= R::M_PasswordEncrypted | R::M_PasswordActive;
    return changed;
}

bool CProjectInfo::fillRecord(ARecord *record) const
{
    auto *info = qobject_cast<CProjectInfoRecord *>(record);
    if (!info)
        return false;
    const unsigned long long asked = info->validMembers();
    info->copyMembersFrom(m_values, asked & ~(R::M_PasswordClearText | R::M_PasswordActive));
    if (asked & R::M_PasswordActive)
        info->m_passwordActive = passwordActive();
    if (asked & R::M_PasswordClearText)
        qWarning("%s Reading decrypted password is not allowed. In file %s line %d", "fillRecord", kProjectInfoUnit, __LINE__);
    return true;
}

bool CProjectInfo::serialize(bool write, unsigned long long members, const QString &connectionName,
                             unsigned long long *done)
{
    return serializeRow(table(), write, members, connectionName, done);
}

bool CProjectInfo::loadFromDatabaseV09(unsigned long long members, const QString &connectionName,
                                       unsigned long long *done)
{
    return readRow(table(), *table().older, members, connectionName, done);
}

bool CProjectInfo::serializeFromExternalFile(const QString &path, bool retry)
{
    if (!QFile::exists(path))
        return false;
    const QString name = QString::fromLatin1(kExternalConnection);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Only read: the list of recent projects must never change a project file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return false;
        // The file's schema may call no function that is not marked innocuous.
        QSqlQuery pragma(db);
        if (pragma.exec(QStringLiteral("PRAGMA trusted_schema = OFF"))) {
            pragma.finish();
            ok = serialize(false, R::StoredMembers, name, nullptr);
        }
        pragma = QSqlQuery();
        db.close();
    }
    if (!ok && retry)
        return serializeFromExternalFile(path, false);
    QSqlDatabase::removeDatabase(name);
    return ok;
}

const EntryTable &CProjectInfo::table()
{
    using E = ADataModelEntry;
    static auto info = [](const E &e) -> const CProjectInfoRecord & { return static_cast<const CProjectInfo &>(e).m_values; };
    static auto values = [](E &e) -> CProjectInfoRecord & { return static_cast<CProjectInfo &>(e).m_values; };
    using DateCodec = MemberCodec<QDateTime>;

    static const EntryColumn columns[] = {
        {R::M_ProjectName, "'ProjectName' = :pName", ":pName", ":pName", 0,
         [](const E &e) { return QVariant(info(e).m_projectName); }},
        {R::M_ProjectDateTime, "'ProjectDateTime' = :pDate", ":pDate", ":pDate", 0,
         [](const E &e) { return QVariant(DateCodec::toText(info(e).m_projectDateTime)); }},
        {R::M_AuthorName, "'AuthorName' = :aName", ":aName", ":aName", 0,
         [](const E &e) { return QVariant(info(e).m_authorName); }},
        {R::M_AuthorDateTime, "'AuthorDateTime' = :aDate", ":aDate", ":aDateTime", 0,
         [](const E &e) { return QVariant(DateCodec::toText(info(e).m_authorDateTime)); }},
        {R::M_PasswordEncrypted, "'Password' = :pw", ":pw", ":pw", 0,
         [](const E &e) { return QVariant(info(e).m_passwordEncrypted); }},
        {R::M_AppVersion, "'AppVersion' = :appVersion", ":appVersion", ":appVersion", 0,
         [](const E &e) { return QVariant(info(e).appVersionString()); }},
        {R::M_AppVersionPlenaris, "'AppVersionPlenaris' = :appVersionPln", ":appVersionPln", ":appVersionPln", 0,
         [](const E &e) { return QVariant(info(e).appVersionPlenarisString()); }},
        {R::M_Comment, "'Comment' = :comment", ":comment", ":comment", 0,
         [](const E &e) { return QVariant(info(e).m_comment); }},
        {R::M_DbVersion, nullptr, nullptr, ":dbVersion", 0, [](const E &e) { return QVariant(info(e).dbVersionString()); }},
    };

    static const auto text = [](const QSqlQuery &q, int i) { return q.value(i).toString(); };
    static const EntryRead::Take takeName = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_projectName = text(q, i);
        return true;
    };
    static const EntryRead::Take takeProjectDate = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_projectDateTime = DateCodec::fromText(text(q, i));
        return true;
    };
    static const EntryRead::Take takeAuthor = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_authorName = text(q, i);
        return true;
    };
    static const EntryRead::Take takeAuthorDate = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_authorDateTime = DateCodec::fromText(text(q, i));
        return true;
    };
    static const EntryRead::Take takeDigest = [](E &e, const QSqlQuery &q, int i) {
        static_cast<CProjectInfo &>(e).setPasswordEncrypted(q.value(i).toByteArray());
        return true;
    };
    static const EntryRead::Take takeAppVersion = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_appVersion.parse(text(q, i));
        return true;
    };
    static const EntryRead::Take takePlenaris = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_appVersionPlenaris.parse(text(q, i));
        return true;
    };
    static const EntryRead::Take takeDbVersion = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_dbVersion.parse(text(q, i));
        return true;
    };
    static const EntryRead::Take takeComment = [](E &e, const QSqlQuery &q, int i) {
        values(e).m_comment = text(q, i);
        return true;
    };

    static const EntryRead currentReads[] = {
        {R::M_ProjectName, 1, takeName},        {R::M_ProjectDateTime, 2, takeProjectDate},
        {R::M_AuthorName, 3, takeAuthor},       {R::M_AuthorDateTime, 4, takeAuthorDate},
        {R::M_PasswordEncrypted, 5, takeDigest}, {R::M_AppVersion, 6, takeAppVersion},
        {R::M_AppVersionPlenaris, 7, takePlenaris}, {R::M_DbVersion, 8, takeDbVersion},
        {R::M_Comment, 9, takeComment},
    };
    static const EntryRead olderReads[] = {
        {R::M_ProjectName, 1, takeName},        {R::M_ProjectDateTime, 2, takeProjectDate},
        {R::M_AuthorName, 3, takeAuthor},       {R::M_AuthorDateTime, 4, takeAuthorDate},
        {R::M_PasswordEncrypted, 5, takeDigest}, {R::M_AppVersion, 6, takeAppVersion},
        {R::M_DbVersion, 7, takeDbVersion},     {R::M_Comment, 8, takeComment},
    };
    static const EntryLayout current{
        kUnknownConnectionSerialze,
        "SELECT Id, ProjectName, ProjectDateTime, AuthorName, AuthorDateTime, Password, AppVersion, "
        "AppVersionPlenaris, DbVersion, Comment FROM 'ProjectInformation' ORDER BY Id DESC LIMIT 1",
        currentReads, int(std::size(currentReads)), true, ~0x1ull};
    static const EntryLayout older{
        kUnknownConnectionSerialze,
        "SELECT Id, ProjectName, ProjectDateTime, AuthorName, AuthorDateTime, Password, AppVersion, DbVersion, "
        "Comment FROM 'ProjectInformation' ORDER BY Id DESC LIMIT 1",
        olderReads, int(std::size(olderReads)), false, 0x6b001012};
    static const EntryTable projectInformation{
        kProjectInfoUnit,
        "ProjectInformation",
        2,
        0,
        kUnknownConnectionSerialze,
        true,
        "SELECT count(*) FROM 'ProjectInformation'",
        "UPDATE 'ProjectInformation' SET ",
        " WHERE Id = (SELECT Id FROM 'ProjectInformation' ORDER BY Id DESC LIMIT 1)",
        ~0ull,
        "INSERT INTO 'ProjectInformation' (ProjectName, ProjectDateTime, AuthorName, AuthorDateTime, Password, "
        "AppVersion, AppVersionPlenaris, DbVersion, Comment) VALUES (:pName, :pDate, :aName, :aDateTime, :pw, "
        ":appVersion, :appVersionPln, :dbVersion, :comment)",
        R::StoredMembers,
        columns,
        int(std::size(columns)),
        &current,
        &older,
        -1,
        false,
        nullptr,
    };
    return projectInformation;
}

} // namespace P7742::DataModel
