// Update script: reading the XML into lines, the order rules, and interpreting the lines.
#include "CUpdateScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quorvel::RemLib::CanLib::FirmwareUpdate {

namespace {
// What an executable action needs of its tag: the minimum attribute count, the required
// attributes and the parameters in order ("FILE" becomes the path). DESC follows when set.
struct ActionRule
{
    UpdateAction action;
    int minimumCount;
    QList<const char *> required;
    QList<const char *> parameters;
};

const QList<ActionRule> &actionRules()
{
    static const QList<ActionRule> rules = {
        { Loader, 0, {}, {} },
        { HardwareType, 1, { "TYPE" }, { "TYPE" } },
        { Loginlevel, 1, { "LEVEL" }, { "LEVEL" } },
        { MemoryWrite, 3, { "MEMTYPE", "ADR", "DATA" }, { "MEMTYPE", "ADR", "DATA" } },
        { LoadBin, 3, { "FILE", "MEMTYPE", "ADR" }, { "FILE", "MEMTYPE", "ADR" } },
        { CmdLoopmode, 1, { "ACTION" }, {} },
        { LoadS19Loader, 2, { "MEMTYPE", "FILE" }, { "MEMTYPE", "FILE" } },
        { CmdStartLoader, 1, { "ACTION" }, {} },
        { CmdEraseFlash, 1, { "ACTION" }, {} },
        { LoadS19Firmware, 2, { "MEMTYPE", "FILE" }, { "MEMTYPE", "FILE" } },
        { ChecksumS19, 1, { "FILE" }, { "FILE" } },
        { CmdBootFirmware, 1, { "ACTION" }, {} },
        { Wait, 1, { "TIME" }, { "TIME" } },
        { CmdEraseFlashBlock, 2, { "ACTION", "FILE" }, { "FILE" } },
        { Section, 0, {}, {} },
        { Message, 1, { "TEXT" }, { "TEXT" } },
        { UpdateBlock, 0, {}, {} },
        { Cancel, 1, { "ENABLED" }, { "ENABLED" } },
    };
    return rules;
}

const ActionRule *ruleFor(UpdateAction action)
{
    for (const ActionRule &rule : actionRules()) {
        if (rule.action == action)
            return &rule;
    }
    return nullptr;
}

struct NameAction
{
    const char *name;
    UpdateAction action;
};

// Tags with one action for start and end tag.
const NameAction kPlainTags[] = {
    { "LOGIN", Loginlevel }, { "MEMWRITE", MemoryWrite },
    { "LOADBIN", LoadBin },  { "CHKSUMS19", ChecksumS19 },
    { "WAIT", Wait },        { "MESSAGE", Message },
    { "SECTION", Section },
};

const NameAction kCommandActions[] = {
    { "LoopMode", CmdLoopmode },
    { "StartLoader", CmdStartLoader },
    { "StartLoaderMirra", CmdStartLoader },
    { "EraseFlash", CmdEraseFlash },
    { "BootFirmware", CmdBootFirmware },
    { "Reboot", CmdBootFirmware },
    { "EraseFlashBlock", CmdEraseFlashBlock },
};

const char *const kIgnoredTags[] = { "RELEASENOTES", "SERLOAD", "SCLIST", "SCENTRY" };

bool hasValue(const QXmlStreamAttributes &attributes, const char *name)
{
    return !attributes.value(QLatin1String(name)).isEmpty();
}
} // namespace

CUpdateScript::CUpdateScript(QObject *parent)
    : QObject(parent)
{ }

CUpdateScript::~CUpdateScript() = default;

CUpdateScriptItem *CUpdateScript::item(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)].get() : nullptr;
}

unsigned int CUpdateScript::setScriptFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        m_result = 2;
        m_errorString = tr("File %1 does not exist.").arg(path);
        return m_result;
    }
    if (translateXmlFile(path) == 0) {
        m_scriptFile = path;
        m_scriptDir = info.absolutePath();
    }
    return m_result;
}

unsigned int CUpdateScript::translateXmlFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_result = 2;
        m_errorString = tr("Can't open the update script file.");
        return m_result;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    m_items.clear();
    m_loaderSeen = false;
    m_hardwareSeen = false;
    m_result = 0;
    m_errorString.clear();
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement) {
            const bool end = token == QXmlStreamReader::EndElement;
            auto line = std::make_unique<CUpdateScriptItem>();
            line->action = translateAction(reader, end);
            line->xmlLine = reader.lineNumber();
            line->tagName = reader.name().toString();
            line->attributes = reader.attributes();
            line->tokenType = qint32(token);
            m_items.push_back(std::move(line));
        }
        if (reader.hasError()) {
            m_result = unsigned(reader.error());
            m_errorString =
                QStringLiteral("%1 (Line %2)").arg(reader.errorString()).arg(reader.lineNumber());
            return m_result;
        }
    }
    return 0;
}

UpdateAction CUpdateScript::translateAction(QXmlStreamReader &reader, bool endElement)
{
    const QStringRef name = reader.name();
    const QXmlStreamAttributes attributes = reader.attributes();
    UpdateAction action = NoAction;
    bool checked = true;
    if (name == QLatin1String("LOADER")) {
        m_loaderSeen = true;
        action = Loader;
    } else if (name == QLatin1String("HARDWARE")) {
        if (!endElement)
            m_hardwareSeen = true;
        action = endElement ? Untag : HardwareType;
    } else if (name == QLatin1String("COMMAND")) {
        const QString command = attributes.value(QLatin1String("ACTION")).toString();
        if (endElement || attributes.isEmpty() || command.isEmpty()) {
            action = endElement ? UpdateAction(m_lastCommandAction) : NoAction;
        } else {
            for (const NameAction &row : kCommandActions) {
                if (command == QLatin1String(row.name))
                    action = row.action;
            }
            if (action == CmdEraseFlashBlock &&
                (attributes.size() < 2 || !hasValue(attributes, "FILE")))
                action = NoAction;
            m_lastCommandAction = action;
        }
    } else if (name == QLatin1String("LOADS19")) {
        if (!endElement)
            m_lastLoadS19Action = attributes.value(QLatin1String("MEMTYPE")) == QLatin1String("m")
                ? LoadS19Loader
                : LoadS19Firmware;
        action = UpdateAction(m_lastLoadS19Action);
    } else if (name == QLatin1String("UPDATEBLOCK")) {
        return endElement ? UpdateBlockEnd : UpdateBlock;
    } else if (name == QLatin1String("CANCEL")) {
        return Cancel;
    } else {
        for (const char *ignored : kIgnoredTags) {
            if (name == QLatin1String(ignored))
                return Ignored;
        }
        checked = false;
        for (const NameAction &row : kPlainTags) {
            if (name == QLatin1String(row.name)) {
                action = row.action;
                checked = true;
            }
        }
        if (!checked)
            return NoAction;
    }
    if (action < 1)
        return action;
    if (!m_loaderSeen) {
        reader.raiseError(tr("Script error: Missing loader section."));
        return action;
    }
    if (action >= 2 && !m_hardwareSeen) {
        reader.raiseError(tr("Script error: Missing hardware section."));
        return action;
    }
    if (!endElement &&
        (action == LoadBin || action == LoadS19Loader || action == LoadS19Firmware ||
         action == ChecksumS19 || action == CmdEraseFlashBlock))
        checkFileAttribute(reader);
    return action;
}

void CUpdateScript::checkFileAttribute(QXmlStreamReader &reader)
{
    const QString file = reader.attributes().value(QLatin1String("FILE")).toString();
    if (file.isEmpty())
        return;
    const QString cleaned = QDir::cleanPath(file);
    if (QDir::isAbsolutePath(file) || cleaned == QLatin1String("..") ||
        cleaned.startsWith(QLatin1String("../"))) {
        reader.raiseError(tr("Invalid file path '%1' for '%2'").arg(file, reader.name()));
    }
}

void CUpdateScript::restart()
{
    m_result = 0;
    m_errorString.clear();
    m_skipCount = 0;
    m_currentIndex = -1;
}

template<typename Pred> int CUpdateScript::find(int from, Pred pred) const
{
    if (from < -1)
        return -1;
    for (int i = qMax(from, 0); i < count(); ++i) {
        if (pred(*m_items[size_t(i)]))
            return i;
    }
    return -1;
}

int CUpdateScript::findName(const QString &name, int from) const
{
    return find(from, [&name](const CUpdateScriptItem &line) { return line.tagName == name; });
}

int CUpdateScript::findAction(UpdateAction action, int from) const
{
    return find(from, [action](const CUpdateScriptItem &line) { return line.action == action; });
}

qint64 CUpdateScript::lineNumber() const
{
    const CUpdateScriptItem *line = item(m_currentIndex);
    return line ? line->xmlLine : -1;
}

UpdateAction CUpdateScript::currentAction() const
{
    const CUpdateScriptItem *line = item(m_currentIndex);
    return line ? line->action : NoAction;
}

ProcessActionState CUpdateScript::processLine(int)
{
    const CUpdateScriptItem *line = item(m_currentIndex);
    if (!line)
        return StateOk;
    ProcessActionState state = StateOk;
    const UpdateAction action = line->action;
    if (line->tokenType == QXmlStreamReader::EndElement) {
        if (action == Untag || action == UpdateBlockEnd)
            emit processAction(m_currentIndex, action, QVector<QVariant>(), state);
        return state;
    }
    if (action == Ignored)
        return StateOk;
    const ActionRule *rule = ruleFor(action);
    if (!rule)
        return StateUnknownLine;
    const QXmlStreamAttributes &attributes = line->attributes;
    if (attributes.size() < rule->minimumCount)
        return StateInvalidParam;
    for (const char *name : rule->required) {
        if (!hasValue(attributes, name))
            return StateInvalidParam;
    }
    QVector<QVariant> parameters;
    for (const char *name : rule->parameters) {
        const QString value = attributes.value(QLatin1String(name)).toString();
        parameters.append(qstrcmp(name, "FILE") == 0 ? m_scriptDir + QLatin1Char('/') + value
                                                     : value);
    }
    if (hasValue(attributes, "DESC"))
        parameters.append(attributes.value(QLatin1String("DESC")).toString());
    if (m_skipCount > 0) {
        --m_skipCount;
        return StateOk;
    }
    if (m_skipCount < 0)
        return StateOk;
    emit processAction(m_currentIndex, action, parameters, state);
    return state;
}

ProcessActionState CUpdateScript::run()
{
    for (;;) {
        if (m_currentIndex >= count() - 1)
            return StateEndOfScript;
        ++m_currentIndex;
        const ProcessActionState state = processLine(m_currentIndex);
        if (state == StateOk)
            continue;
        if (state == StateSkipNext) {
            m_skipCount = 1;
            continue;
        }
        return m_currentIndex == count() - 1 ? StateEndOfScript : state;
    }
}

ProcessActionState CUpdateScript::parseNext()
{
    return run();
}

ProcessActionState CUpdateScript::jumpTo(int index)
{
    if (index < 0 || index >= count())
        return StateInvalidParam;
    m_currentIndex = index - 1;
    return run();
}

} // namespace quorvel::RemLib::CanLib::FirmwareUpdate
