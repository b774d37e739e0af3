#pragma once

#include "CUpdateScriptItem.h"

#include <QObject>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class QXmlStreamReader;

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

// An update script read once into numbered lines (one per start or end tag) and then
// interpreted line by line: each executable line is checked, its attributes collected and
// handed to the runner through processAction, whose receiver must be connected directly
// and fill the state before the emission returns.
class KESSEN_EXPORT CUpdateScript : public QObject
{
    Q_OBJECT
public:
    explicit CUpdateScript(QObject *parent = nullptr);
    ~CUpdateScript() override;

    // Reads the script; 0 or the error code (2 for a missing or unreadable file and the
    // order errors, else the XML reader's error number) with errorString set.
    unsigned int setScriptFile(const QString &path);
    unsigned int translateXmlFile(const QString &path);
    UpdateAction translateAction(QXmlStreamReader &reader, bool endElement);

    void restart();
    ProcessActionState parseNext();
    ProcessActionState jumpTo(int index);
    int findName(const QString &name, int from) const;
    int findAction(UpdateAction action, int from) const;
    qint64 lineNumber() const;
    UpdateAction currentAction() const;
    ProcessActionState processLine(int);

    QString scriptFile() const { return m_scriptFile; }
    QString scriptDir() const { return m_scriptDir; }
    unsigned int result() const { return m_result; }
    QString errorString() const { return m_errorString; }
    int currentIndex() const { return m_currentIndex; }
    int count() const { return int(m_items.size()); }
    CUpdateScriptItem *item(int index) const;

signals:
    void processAction(int commandIndex,
                       quorvel::RemLib::CanLib::FirmwareUpdate::UpdateAction action,
                       QVector<QVariant> data,
                       quorvel::RemLib::CanLib::FirmwareUpdate::ProcessActionState &state);

private:
    template<typename Pred> int find(int from, Pred pred) const;
    // Refuses FILE values that are absolute or leave the script's folder.
    void checkFileAttribute(QXmlStreamReader &reader);
    ProcessActionState run();

    QString m_scriptFile;
    QString m_scriptDir;
    unsigned int m_result = 0;
    QString m_errorString;
    qint32 m_skipCount = 0;
    std::vector<std::unique_ptr<CUpdateScriptItem>> m_items;
    qint32 m_currentIndex = -1;
    qint32 m_lastCommandAction = 0;
    qint32 m_lastLoadS19Action = 0;
    bool m_loaderSeen = false;
    bool m_hardwareSeen = false;
};

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
