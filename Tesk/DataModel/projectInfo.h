#pragma once

// Project information: its record, its stored entry and the project password.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/record.h"

#include "dataTypes/UnitTypes.h"

#include <QDateTime>
#include <QMetaType>

namespace P7742::DataModel {

// Value record of the project information (RecordType 10); its unique id is always 1.
class CProjectInfoRecord : public ARecord
{
    Q_OBJECT

public:
    enum ProjectState : int {
        PS_None = 0,
        PS_Idle = 1,
        PS_Closing = 2,
        PS_Opening = 3,
        PS_Saving = 4,
    };

    // Member bits of this record.
    enum Member : unsigned long long {
        M_Comment = 0x2,
        M_AuthorDateTime = 0x10,
        M_ProjectName = 0x1000,
        M_ProjectState = 0x20000,
        M_Path = 0x40000,
        M_ProjectDateTime = 0x1000000,
        M_AuthorName = 0x2000000,
        M_PasswordClearText = 0x4000000,
        M_PasswordEncrypted = 0x8000000,
        M_PasswordActive = 0x10000000,
        M_AppVersion = 0x20000000,
        M_DbVersion = 0x40000000,
        M_Modified = 0x80000000,
        M_AppVersionPlenaris = 0x100000000,
    };
    // Every member the table stores, and the unique id.
    static constexpr unsigned long long StoredMembers = 0x16b001013;

    explicit CProjectInfoRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CProjectInfoRecord(const CProjectInfoRecord &other);
    CProjectInfoRecord &operator=(const CProjectInfoRecord &other);

    static void registerClass();

    QVariant uniqueId() const override;
    RecordMemberTable memberTable() const override;

    QString path() const { return m_path; }
    void setPath(const QString &path) { setMember(m_path, path, M_Path); }
    bool modified() const { return m_modified; }
    void setModified(bool modified) { setMember(m_modified, modified, M_Modified); }
    QString projectName() const { return m_projectName; }
    void setProjectName(const QString &name) { setMember(m_projectName, name, M_ProjectName); }
    QDateTime projectDateTimeUTC() const { return m_projectDateTime; }
    void setProjectDateTimeUTC(const QDateTime &dt) { setMember(m_projectDateTime, dt.toUTC(), M_ProjectDateTime); }
    QString comment() const { return m_comment; }
    void setComment(const QString &comment) { setMember(m_comment, comment, M_Comment); }
    QString authorName() const { return m_authorName; }
    void setAuthorName(const QString &name) { setMember(m_authorName, name, M_AuthorName); }
    QDateTime authorDateTimeUTC() const { return m_authorDateTime; }
    void setAuthorDateTimeUTC(const QDateTime &dt) { setMember(m_authorDateTime, dt.toUTC(), M_AuthorDateTime); }
    void setAuthorDateTimeNow() { setAuthorDateTimeUTC(QDateTime::currentDateTimeUtc()); }
    ProjectState GetProjectState() const { return m_projectState; }
    void SetProjectState(ProjectState state) { setMember(m_projectState, state, M_ProjectState); }
    QString passwordClearText() const { return m_passwordClearText; }
    void setPasswordClearText(const QString &text) { setMember(m_passwordClearText, text, M_PasswordClearText); }
    QByteArray passwordEncrypted() const { return m_passwordEncrypted; }
    void setPasswordEncrypted(const QByteArray &digest) { setMember(m_passwordEncrypted, digest, M_PasswordEncrypted); }
    bool passwordActive() const { return m_passwordActive; }
    void setPasswordActive(bool active) { setMember(m_passwordActive, active, M_PasswordActive); }

    void appVersion(int &major, int &minor, int &bugfix) const;
    void setAppVersion(int major, int minor, int bugfix);
    bool setAppVersion(const QString &text);
    void appVersionPlenaris(int &major, int &minor, int &bugfix) const;
    void setAppVersionPlenaris(int major, int minor, int bugfix);
    bool setAppVersionPlenaris(const QString &text);
    void dbVersion(int &major, int &minor) const;
    VersionPair dbVersion() const;
    void setDbVersion(int major, int minor);
    bool setDbVersion(const QString &text);

    QString appVersionString() const { return m_appVersion.toString(); }
    QString appVersionPlenarisString() const { return m_appVersionPlenaris.toString(); }
    QString dbVersionString() const { return m_dbVersion.toString(); }

    static QString appVersionToString(int major, int minor, int bugfix);
    static QString dbVersionToString(int major, int minor);
    // Refused texts return false and leave the outputs alone.
    static bool appVersionFromString(const QString &text, int &major, int &minor, int &bugfix);
    static bool dbVersionFromString(const QString &text, int &major, int &minor);

private:
    friend class CProjectInfo;

    QString m_path;
    bool m_modified = false;
    QString m_projectName;
    QDateTime m_projectDateTime;
    QString m_comment;
    QString m_authorName;
    QDateTime m_authorDateTime;
    ProjectState m_projectState = PS_None;
    QString m_passwordClearText;
    QByteArray m_passwordEncrypted;
    bool m_passwordActive = false;
    AppVersionNumber m_appVersion;
    AppVersionNumber m_appVersionPlenaris;
    DbVersionNumber m_dbVersion;
};

// Stored project information: the newest row of "ProjectInformation", and the password.
// The password is kept as a digest over itself and the project's name, author and dates.
// Its clear text stays in memory once set or checked and is never logged or given out.
// An entry with an active password whose clear text it does not hold is locked: records
// then change neither the password nor the members the digest covers.
class CProjectInfo : public ADataModelEntry
{
    Q_OBJECT

public:
    CProjectInfo(int dbMajor, int dbMinor, QObject *parent = nullptr);

    // A new untitled project without password; versions of the program and database stay.
    void clear();

    QString path() const { return m_values.m_path; }
    void setPath(const QString &path) { m_values.m_path = path; }
    bool modified() const { return m_values.m_modified; }
    void setModified(bool modified) { m_values.m_modified = modified; }
    QString projectName() const { return m_values.m_projectName; }
    void setProjectName(const QString &name) { m_values.m_projectName = name; }
    QDateTime projectDateTimeUTC() const { return m_values.m_projectDateTime; }
    void setProjectDateTimeUTC(const QDateTime &dt) { m_values.m_projectDateTime = dt.toUTC(); }
    QString comment() const { return m_values.m_comment; }
    void setComment(const QString &comment) { m_values.m_comment = comment; }
    QString authorName() const { return m_values.m_authorName; }
    void setAuthorName(const QString &name) { m_values.m_authorName = name; }
    QDateTime authorDateTimeUTC() const { return m_values.m_authorDateTime; }
    void setAuthorDateTimeUTC(const QDateTime &dt) { m_values.m_authorDateTime = dt.toUTC(); }
    CProjectInfoRecord::ProjectState GetProjectState() const { return m_values.m_projectState; }
    void SetProjectState(CProjectInfoRecord::ProjectState state) { m_values.m_projectState = state; }
    QString passwordClearText() const { return m_values.m_passwordClearText; }
    // Refuses a text of more than 16 characters.
    bool setPasswordClearText(const QString &text);
    QByteArray passwordEncrypted() const { return m_values.m_passwordEncrypted; }
    // Refuses an empty digest.
    bool setPasswordEncrypted(const QByteArray &digest);
    void appVersion(int &major, int &minor, int &bugfix) const { m_values.appVersion(major, minor, bugfix); }
    void setAppVersion(int major, int minor, int bugfix) { m_values.setAppVersion(major, minor, bugfix); }
    bool setAppVersion(const QString &text) { return m_values.setAppVersion(text); }
    void appVersionPlenaris(int &major, int &minor, int &bugfix) const
    {
        m_values.appVersionPlenaris(major, minor, bugfix);
    }
    void setAppVersionPlenaris(int major, int minor, int bugfix) { m_values.setAppVersionPlenaris(major, minor, bugfix); }
    bool setAppVersionPlenaris(const QString &text) { return m_values.setAppVersionPlenaris(text); }
    void dbVersion(int &major, int &minor) const { m_values.dbVersion(major, minor); }
    VersionPair dbVersion() const { return m_values.dbVersion(); }
    void setDbVersion(int major, int minor) { m_values.setDbVersion(major, minor); }
    bool setDbVersion(const QString &text) { return m_values.setDbVersion(text); }
    QString appVersionString() const { return m_values.appVersionString(); }
    QString appVersionPlenarisString() const { return m_values.appVersionPlenarisString(); }
    QString dbVersionString() const { return m_values.dbVersionString(); }
    // Prints nothing: the entry holds the password.
    void printDebug() const { }

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;
    // Reader of databases 0.0 to 0.2.
    bool loadFromDatabaseV09(unsigned long long members, const QString &connectionName,
                             unsigned long long *done = nullptr);
    // Reads the information of another project file (read-only).
    bool serializeFromExternalFile(const QString &path, bool retry);

    bool passwordActive() const;
    // The stored digest is of the older form (1 to 40 bytes).
    bool passwordDeprecated() const;
    // Active password whose clear text the entry does not hold.
    bool locked() const;
    // On success the text becomes the clear-text password (the project is unlocked).
    bool checkPassword(const QString &text);
    // Recomputes the digest from the clear text; true when it changed.
    bool recreatePassword();
    QByteArray generatePassword(const QString &clearText) const;
    QByteArray generatePasswordDeprecated_01_01(const QString &clearText,
                                                quorvel::CoreLib::DataTypes::UnitLength unit) const;

    // The text that takes the place of an empty password in the digest; the file format's,
    // the same on every installation.
    static QByteArray passwordSalt();

private:
    static const EntryTable &table();

    CProjectInfoRecord m_values; // every member but the computed password-active flag
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CProjectInfoRecord)
