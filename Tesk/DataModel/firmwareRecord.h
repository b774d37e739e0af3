#pragma once

// CFirmwareRecord: one firmware file the application knows, linked to the download object
// that fetches it.

#include "DataModel/record.h"

#include "LoadingState.h"
#include "dataTypes/DeviceType.h"
#include "webUpdate/CDownloadProperty.h"

#include <QPointer>
#include <QString>

namespace P7742::DataModel {

// Value record of one firmware file (RecordType 3). The unique id is rebuilt from model
// and version ("<model name>_<version>") whenever either changes. The download object is
// not owned; the link reads null once that object is destroyed.
class CFirmwareRecord : public ARecord
{
    Q_OBJECT

public:
    using DeviceType = quorvel::CoreLib::DeviceType;
    using DownloadProperty = quorvel::CoreLib::WebUpdate::CDownloadProperty;
    using LoadingState = P7742::GUI::LoadingState;

    enum Availability : int {
        AV_Local = 0, // the file is on this computer
        AV_Download = 1, // the file has to be downloaded
    };
    enum ActionState : int {
        AS_None = 0,
        AS_DownloadOffered = 1,
        AS_Downloading = 2,
    };

    static constexpr unsigned long long M_Model = VM_Type;
    static constexpr unsigned long long M_Version = 0x400000;
    static constexpr unsigned long long M_Availability = VM_Status;
    static constexpr unsigned long long M_Action = 0x1000000;
    static constexpr unsigned long long M_ReleaseNotes = 0x4000000;
    static constexpr unsigned long long M_Notice = VM_Comment;
    static constexpr unsigned long long M_Progress = 0x2000000;

    explicit CFirmwareRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    // No parent; the file total starts at 0.
    CFirmwareRecord(const CFirmwareRecord &other);
    // Members, progress and the download link; the target keeps its own file total.
    CFirmwareRecord &operator=(const CFirmwareRecord &other);
    // Progress, download link and file total are not compared.
    bool operator==(const CFirmwareRecord &other) const;
    bool operator!=(const CFirmwareRecord &other) const { return !(*this == other); }

    static QString buildUniqueId(DeviceType model, const QString &version);
    void resetUniqueId();

    DeviceType model() const { return m_model; }
    // Another model marks 0x80000 and rebuilds the id; the same model changes nothing.
    void setModel(DeviceType model);
    QString version() const { return m_version; }
    // Another text rebuilds the id; marks no bit of its own.
    void setVersion(const QString &version);
    Availability availability() const { return m_availability; }
    void setAvailability(Availability availability) { m_availability = availability; }
    ActionState action() const { return m_action; }
    void setAction(ActionState action) { m_action = action; }
    bool releaseNotesPresent() const { return m_releaseNotesPresent; }
    void setReleaseNotesPresent(bool present) { m_releaseNotesPresent = present; }
    QString notice() const { return m_notice; }
    void setNotice(const QString &notice) { m_notice = notice; }
    int progress() const { return m_progress; }
    void setProgress(int progress) { m_progress = progress; }

    const DownloadProperty *downloadProperty() const { return m_downloadProperty.data(); }
    // Replaces the link; makes no connection.
    void setDownloadProperty(const DownloadProperty *property);
    // Connects (or disconnects) the seven signals of the linked object to this record's
    // slots. Connections are not made unique: connecting twice delivers twice.
    void connectDownloadSignals(bool connect);

    // Bit 0x80000 set and one of the models 0xA7000007 to 0xA700000B.
    bool isLxType() const;

    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;
    // Marks no member bit; true exactly when the unique id was rebuilt (columns 0 and 1).
    bool setColumnValue(int column, const QVariant &value) override;

    RecordMemberTable memberTable() const override;

signals:
    void loadingStateChanged(P7742::GUI::LoadingState state, QString uniqueId, int param);
    void showInfoHtml(QString data);
    void showInfoPdf(QString fileName);
    void errorMsgDownload(QString uniqueId, QString errorMsg);

public slots:
    void onDownloadFirmwareProgressFileTotal(int bytes);
    void onDownloadFirmwareProgressFileReceived(int bytes);
    void onDownloadFirmwareProgressFileReset();
    void onDownloadFileFinished();
    void onInfoHtml(QString data);
    void onInfoPdf(QString fileName);
    void onErrorMsgDownload(const QString &errorMsg);

private:
    friend struct FirmwareRecordForms;

    DeviceType m_model = DeviceType::Unknown;
    QString m_version;
    Availability m_availability = AV_Download;
    ActionState m_action = AS_None;
    bool m_releaseNotesPresent = false;
    QString m_notice;
    int m_progress = -1;
    QPointer<const DownloadProperty> m_downloadProperty;
    int m_fileTotal = 0;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CFirmwareRecord)
