// CFirmwareRecord: members, unique id, columns and the download-object link.
#include "DataModel/firmwareRecord.h"

#include "DataModel/device.h"
#include "DataModel/textForm.h"

#include <iterator>

namespace P7742::DataModel {

namespace {
const char kFirmwareRecordUnit[] = "DataModel/firmwareRecord";
} // namespace

struct FirmwareRecordForms
{
    using Rec = CFirmwareRecord;

    static RecordColumns<Rec> columns()
    {
        static const RecordColumn<Rec> rows[] = {
            { Rec::M_Model,
              [](const Rec &r) {
                  return QVariant(quorvel::CoreLib::deviceEnumToString(r.m_model));
              },
              [](Rec &r, const QVariant &v) {
                  r.m_model = Rec::DeviceType(quint32(v.toLongLong()));
                  r.resetUniqueId();
                  return true;
              } },
            { Rec::M_Version, [](const Rec &r) { return QVariant(r.m_version); },
              [](Rec &r, const QVariant &v) {
                  r.m_version = v.toString();
                  r.resetUniqueId();
                  return true;
              } },
            { Rec::M_Availability, [](const Rec &r) { return QVariant(int(r.m_availability)); },
              [](Rec &r, const QVariant &v) {
                  r.m_availability = Rec::Availability(v.toInt());
                  return false;
              } },
            { Rec::M_Action, [](const Rec &r) { return QVariant(int(r.m_action)); },
              [](Rec &r, const QVariant &v) {
                  r.m_action = Rec::ActionState(v.toInt());
                  return false;
              } },
            { Rec::M_ReleaseNotes, [](const Rec &r) { return QVariant(r.m_releaseNotesPresent); },
              [](Rec &r, const QVariant &v) {
                  r.m_releaseNotesPresent = v.toBool();
                  return false;
              } },
            { Rec::M_Notice, [](const Rec &r) { return QVariant(r.m_notice); },
              [](Rec &r, const QVariant &v) {
                  r.m_notice = v.toString();
                  return false;
              } },
        };
        return { 0, rows };
    }

    // Calls f(signal, slot) for the seven download signals and their slots, in order.
    template<typename F> static void forEachDownloadPair(F &&f)
    {
        using D = Rec::DownloadProperty;
        f(&D::downloadProgressFileTotal, &Rec::onDownloadFirmwareProgressFileTotal);
        f(&D::downloadProgressFileReceived, &Rec::onDownloadFirmwareProgressFileReceived);
        f(&D::downloadProgressFileReset, &Rec::onDownloadFirmwareProgressFileReset);
        f(&D::fileDownloadFinished, &Rec::onDownloadFileFinished);
        f(&D::infoHtml, &Rec::onInfoHtml);
        f(&D::infoPdf, &Rec::onInfoPdf);
        f(&D::errorMsgDownloadProperty, &Rec::onErrorMsgDownload);
    }
};

CFirmwareRecord::CFirmwareRecord(unsigned long long validMembers, QObject *parent)
    : ARecord(RT_Firmware, validMembers, parent)
{
    registerRecordMetaType<CFirmwareRecord>("P7742::DataModel::CFirmwareRecord", "CFirmwareRecord");
    registerRecordMetaType<LoadingState>("P7742::GUI::LoadingState", "LoadingState");
}

CFirmwareRecord::CFirmwareRecord(const CFirmwareRecord &other)
    : ARecord(RT_Firmware, 0)
{
    *this = other;
}

CFirmwareRecord &CFirmwareRecord::operator=(const CFirmwareRecord &other)
{
    if (this == &other)
        return *this;
    ARecord::operator=(other);
    m_model = other.m_model;
    m_version = other.m_version;
    m_availability = other.m_availability;
    m_action = other.m_action;
    m_releaseNotesPresent = other.m_releaseNotesPresent;
    m_notice = other.m_notice;
    m_progress = other.m_progress;
    m_downloadProperty = other.m_downloadProperty;
    return *this;
}

bool CFirmwareRecord::operator==(const CFirmwareRecord &other) const
{
    return ARecord::operator==(other) && m_model == other.m_model && m_version == other.m_version &&
        m_availability == other.m_availability && m_action == other.m_action &&
        m_releaseNotesPresent == other.m_releaseNotesPresent && m_notice == other.m_notice;
}

QString CFirmwareRecord::buildUniqueId(DeviceType model, const QString &version)
{
    return QStringLiteral("%1_%2").arg(quorvel::CoreLib::deviceEnumToString(model), version);
}

void CFirmwareRecord::resetUniqueId()
{
    setUniqueId(buildUniqueId(m_model, m_version));
}

void CFirmwareRecord::setModel(DeviceType model)
{
    if (model == m_model)
        return;
    setMember(m_model, model, M_Model);
    resetUniqueId();
}

void CFirmwareRecord::setVersion(const QString &version)
{
    if (version == m_version)
        return;
    m_version = version;
    resetUniqueId();
}

void CFirmwareRecord::setDownloadProperty(const DownloadProperty *property)
{
    m_downloadProperty = property;
}

void CFirmwareRecord::connectDownloadSignals(bool connect)
{
    const DownloadProperty *source = m_downloadProperty.data();
    if (!source)
        return;
    FirmwareRecordForms::forEachDownloadPair([&](auto signal, auto slot) {
        if (connect)
            QObject::connect(source, signal, this, slot, Qt::AutoConnection);
        else
            QObject::disconnect(source, signal, this, slot);
    });
}

bool CFirmwareRecord::isLxType() const
{
    return checkValidMembers(M_Model) && CDeviceRecord::isLxType(m_model);
}

unsigned long long CFirmwareRecord::columnValidMember(int column) const
{
    return FirmwareRecordForms::columns().validMember(column, kFirmwareRecordUnit, __LINE__);
}

QVariant CFirmwareRecord::columnValue(int column) const
{
    return FirmwareRecordForms::columns().value(*this, column, kFirmwareRecordUnit, __LINE__);
}

bool CFirmwareRecord::setColumnValue(int column, const QVariant &value)
{
    return FirmwareRecordForms::columns().set(*this, column, value, kFirmwareRecordUnit, __LINE__);
}

RecordMemberTable CFirmwareRecord::memberTable() const
{
    static const RecordMember rows[] = {
        recordMember<&CFirmwareRecord::m_model>(M_Model, "m_model"),
        recordMember<&CFirmwareRecord::m_version>(M_Version, "m_version"),
        recordMember<&CFirmwareRecord::m_availability>(M_Availability, "m_availability"),
        recordMember<&CFirmwareRecord::m_action>(M_Action, "m_action"),
        recordMember<&CFirmwareRecord::m_releaseNotesPresent>(M_ReleaseNotes,
                                                              "m_releaseNotesPresent"),
        recordMember<&CFirmwareRecord::m_notice>(M_Notice, "m_notice"),
        recordMember<&CFirmwareRecord::m_progress>(M_Progress, "m_progress"),
    };
    return { rows, int(std::size(rows)) };
}

void CFirmwareRecord::onDownloadFirmwareProgressFileTotal(int bytes)
{
    m_fileTotal = bytes;
    emit loadingStateChanged(P7742::GUI::LS_Started, uniqueId().toString(), 0);
}

void CFirmwareRecord::onDownloadFirmwareProgressFileReceived(int bytes)
{
    const int percent = m_fileTotal == 0 ? 0 : int(double(bytes) / double(m_fileTotal) * 100.0);
    if (percent >= 100)
        emit loadingStateChanged(P7742::GUI::LS_Ended, uniqueId().toString(), 0);
    else
        emit loadingStateChanged(P7742::GUI::LS_Running, uniqueId().toString(), percent);
}

void CFirmwareRecord::onDownloadFirmwareProgressFileReset()
{
    emit loadingStateChanged(P7742::GUI::LS_Ended, uniqueId().toString(), 1);
}

void CFirmwareRecord::onDownloadFileFinished()
{
    emit loadingStateChanged(P7742::GUI::LS_Ended, uniqueId().toString(), 0);
}

void CFirmwareRecord::onInfoHtml(QString data)
{
    emit showInfoHtml(data);
}

void CFirmwareRecord::onInfoPdf(QString fileName)
{
    emit showInfoPdf(fileName);
}

void CFirmwareRecord::onErrorMsgDownload(const QString &errorMsg)
{
    emit errorMsgDownload(uniqueId().toString(), errorMsg);
}

} // namespace P7742::DataModel
