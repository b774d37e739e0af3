// Update scripts: reading, the order rules, file paths, and interpreting the lines.
#include "FirmwareUpdate/CUpdateScript.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel::RemLib::CanLib::FirmwareUpdate;

namespace {
// One step call as the runner sees it.
struct Call
{
    int index;
    UpdateAction action;
    QStringList params;
};

// Answers processAction from a table of states by action (0 when absent) and records calls.
class Receiver : public QObject
{
public:
    explicit Receiver(CUpdateScript &script)
    {
        connect(
            &script, &CUpdateScript::processAction, this,
            [this](int index, UpdateAction action, QVector<QVariant> data,
                   ProcessActionState &state) {
                QStringList params;
                for (const QVariant &v : data)
                    params << v.toString();
                calls.append({ index, action, params });
                state = states.value(action, StateOk);
            },
            Qt::DirectConnection);
    }
    QList<UpdateAction> actions() const
    {
        QList<UpdateAction> out;
        for (const Call &call : calls)
            out << call.action;
        return out;
    }
    QHash<UpdateAction, ProcessActionState> states;
    QList<Call> calls;
};
} // namespace

class TstUpdateScript : public QObject
{
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void missingAndUnreadableFile();
    void lineActions();
    void attributeChecks_data();
    void attributeChecks();
    void parametersInOrder();
    void skipNextPassesOneStartTag();
    void waitingLastLineEndsScript();
    void findAndJump();

private:
    QString script(const QString &name, const QString &body);
    QTemporaryDir m_dir;
};

QString TstUpdateScript::script(const QString &name, const QString &body)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("<?xml version=\"1.0\"?>\n" + body.toUtf8());
    return path;
}

void TstUpdateScript::reading_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<uint>("result");
    QTest::addColumn<QString>("error");
    QTest::newRow("hardware first") << "<HARDWARE TYPE=\"3\">\n</HARDWARE>\n"
                                    << 2u << "Script error: Missing loader section. (Line 2)";
    QTest::newRow("login before hardware")
        << "<LOADER>\n<LOGIN LEVEL=\"5\"/>\n</LOADER>\n"
        << 2u << "Script error: Missing hardware section. (Line 3)";
    QTest::newRow("command with known action before loader")
        << "<COMMAND ACTION=\"Reboot\"/>\n"
        << 2u << "Script error: Missing loader section. (Line 2)";
    QTest::newRow("cancel and updateblock before loader")
        << "<R>\n<CANCEL ENABLED=\"0\"/>\n<UPDATEBLOCK>\n</UPDATEBLOCK>\n<LOADER/>\n</R>\n"
        << 0u << "";
    QTest::newRow("file in a sub-folder")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOADS19 MEMTYPE=\"f\" FILE=\"sub/x.s19\"/>\n"
           "</HARDWARE>\n</LOADER>\n"
        << 0u << "";
    QTest::newRow("file leaving the folder")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOADS19 MEMTYPE=\"f\" FILE=\"sub/../../x.s19\"/>\n"
           "</HARDWARE>\n</LOADER>\n"
        << 2u << "Invalid file path 'sub/../../x.s19' for 'LOADS19' (Line 4)";
    QTest::newRow("absolute file")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n<CHKSUMS19 FILE=\"/x.s19\"/>\n</HARDWARE>\n</LOADER>\n"
        << 2u << "Invalid file path '/x.s19' for 'CHKSUMS19' (Line 4)";
    QTest::newRow("erase block leaving the folder")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n"
           "<COMMAND ACTION=\"EraseFlashBlock\" FILE=\"../x.s19\"/>\n</HARDWARE>\n</LOADER>\n"
        << 2u << "Invalid file path '../x.s19' for 'COMMAND' (Line 4)";
    QTest::newRow("binary leaving the folder")
        << "<LOADER>\n<HARDWARE TYPE=\"3\">\n"
           "<LOADBIN FILE=\"../x.bin\" MEMTYPE=\"E\" ADR=\"0\"/>\n</HARDWARE>\n</LOADER>\n"
        << 2u << "Invalid file path '../x.bin' for 'LOADBIN' (Line 4)";
    QTest::newRow("not well formed") << "<LOADER>\n<HARDWARE TYPE=\"3\">\n</LOADER>\n" << 3u << "";
}

void TstUpdateScript::reading()
{
    QFETCH(QString, body);
    QFETCH(uint, result);
    QFETCH(QString, error);
    CUpdateScript s;
    const QString path = script(QStringLiteral("read.xml"), body);
    QCOMPARE(s.setScriptFile(path), result);
    QCOMPARE(s.result(), result);
    if (result == 0) {
        QCOMPARE(s.scriptDir(), m_dir.path());
        QCOMPARE(s.scriptFile(), path);
    } else {
        QVERIFY(s.scriptFile().isEmpty());
        if (!error.isEmpty())
            QCOMPARE(s.errorString(), error);
        else
            QVERIFY(s.errorString().contains("(Line "));
    }
}

void TstUpdateScript::missingAndUnreadableFile()
{
    CUpdateScript s;
    const QString missing = m_dir.filePath("missing.xml");
    QCOMPARE(s.setScriptFile(missing), 2u);
    QCOMPARE(s.errorString(), QStringLiteral("File %1 does not exist.").arg(missing));
    QVERIFY(QDir(m_dir.path()).mkpath("folder.xml"));
    QCOMPARE(s.setScriptFile(m_dir.filePath("folder.xml")), 2u);
    QCOMPARE(s.errorString(), QStringLiteral("Can't open the update script file."));
}

void TstUpdateScript::lineActions()
{
    CUpdateScript s;
    QCOMPARE(
        s.setScriptFile(script(
            "actions.xml",
            "<LOADER>\n<HARDWARE TYPE=\"3\"/>\n<LOADS19 MEMTYPE=\"M\" FILE=\"a\">\n</LOADS19>\n"
            "<LOADS19 MEMTYPE=\"m\" FILE=\"a\"/>\n<COMMAND ACTION=\"EraseFlashBlock\"/>\n"
            "<COMMAND ACTION=\"StartLoaderMirra\"></COMMAND>\n<SERLOAD X=\"1\"/>\n"
            "<FOO/>\n</LOADER>\n")),
        0u);
    QList<int> actions;
    QList<int> tokens;
    for (int i = 0; i < s.count(); ++i) {
        actions << s.item(i)->action;
        tokens << s.item(i)->tokenType;
    }
    QCOMPARE(actions, QList<int>({ 1, 2, 14, 10, 10, 7, 7, 0, 0, 8, 8, 100, 100, 0, 0, 1 }));
    QCOMPARE(tokens, QList<int>({ 4, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 5, 5 }));
    QCOMPARE(s.item(1)->xmlLine, 3);
    // EraseFlashBlock without FILE is no action: interpreting it is an unknown line.
    Receiver receiver(s);
    QCOMPARE(s.jumpTo(7), StateUnknownLine);
    QCOMPARE(s.jumpTo(13), StateUnknownLine);
    QVERIFY(receiver.calls.isEmpty());
}

void TstUpdateScript::attributeChecks_data()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("two attributes") << "<MEMWRITE MEMTYPE=\"E\" ADR=\"10\"/>";
    QTest::newRow("empty data") << "<MEMWRITE MEMTYPE=\"E\" ADR=\"10\" DATA=\"\"/>";
    QTest::newRow("desc instead of data") << "<MEMWRITE MEMTYPE=\"E\" ADR=\"10\" DESC=\"d\"/>";
    QTest::newRow("wait without time") << "<WAIT DESC=\"d\"/>";
}

void TstUpdateScript::attributeChecks()
{
    QFETCH(QString, tag);
    CUpdateScript s;
    QCOMPARE(s.setScriptFile(
                 script("attributes.xml",
                        "<LOADER>\n<HARDWARE TYPE=\"3\">\n" + tag + "\n</HARDWARE>\n</LOADER>\n")),
             0u);
    Receiver receiver(s);
    QCOMPARE(s.jumpTo(2), StateInvalidParam);
    QVERIFY(receiver.calls.isEmpty());
}

void TstUpdateScript::parametersInOrder()
{
    CUpdateScript s;
    QCOMPARE(
        s.setScriptFile(script("params.xml",
                               "<LOADER DESC=\"all\">\n<HARDWARE DESC=\"h\" TYPE=\"3 4\">\n"
                               "<LOADBIN ADR=\"FF00\" MEMTYPE=\"E\" FILE=\"b.bin\" DESC=\"bin\"/>\n"
                               "<LOADS19 FILE=\"sub/f.s19\" MEMTYPE=\"f\"/>\n"
                               "<COMMAND ACTION=\"EraseFlashBlock\" FILE=\"f.s19\" DESC=\"\"/>\n"
                               "<MEMWRITE DATA=\"0A 1 ff\" ADR=\"10\" MEMTYPE=\"E\"/>\n"
                               "<MESSAGE TEXT=\"Hello &lt;b&gt;\"/>\n</HARDWARE>\n</LOADER>\n")),
        0u);
    Receiver receiver(s);
    QCOMPARE(s.parseNext(), StateEndOfScript);
    const QString dir = m_dir.path();
    QCOMPARE(receiver.actions(),
             QList<UpdateAction>({ Loader, HardwareType, LoadBin, LoadS19Firmware,
                                   CmdEraseFlashBlock, MemoryWrite, Message, Untag }));
    QCOMPARE(receiver.calls.at(0).params, QStringList { "all" });
    QCOMPARE(receiver.calls.at(1).params, QStringList({ "3 4", "h" }));
    QCOMPARE(receiver.calls.at(2).params, QStringList({ dir + "/b.bin", "E", "FF00", "bin" }));
    QCOMPARE(receiver.calls.at(3).params, QStringList({ "f", dir + "/sub/f.s19" }));
    QCOMPARE(receiver.calls.at(4).params, QStringList { dir + "/f.s19" });
    QCOMPARE(receiver.calls.at(5).params, QStringList({ "E", "10", "0A 1 ff" }));
    QCOMPARE(receiver.calls.at(6).params, QStringList { "Hello <b>" });
    QCOMPARE(receiver.calls.at(7).params, QStringList());
    QCOMPARE(receiver.calls.at(7).index, 12);
}

void TstUpdateScript::skipNextPassesOneStartTag()
{
    CUpdateScript s;
    QCOMPARE(
        s.setScriptFile(script("skip.xml",
                               "<LOADER>\n<HARDWARE TYPE=\"9\">\n<UPDATEBLOCK>\n</UPDATEBLOCK>\n"
                               "<LOGIN LEVEL=\"5\"/>\n<SECTION/>\n</HARDWARE>\n</LOADER>\n")),
        0u);
    Receiver receiver(s);
    receiver.states.insert(HardwareType, StateSkipNext);
    QCOMPARE(s.parseNext(), StateEndOfScript);
    // UPDATEBLOCK (the next executable start tag) is passed over; its end tag still runs.
    QCOMPARE(
        receiver.actions(),
        QList<UpdateAction>({ Loader, HardwareType, UpdateBlockEnd, Loginlevel, Section, Untag }));
}

void TstUpdateScript::waitingLastLineEndsScript()
{
    CUpdateScript s;
    QCOMPARE(s.setScriptFile(script("wait.xml",
                                    "<UPDATEBLOCK>\n<LOADER/>\n<HARDWARE TYPE=\"3\">\n"
                                    "<WAIT TIME=\"100\"/>\n</HARDWARE>\n</UPDATEBLOCK>\n")),
             0u);
    Receiver receiver(s);
    receiver.states.insert(Wait, StateWaitAcknowledge);
    receiver.states.insert(UpdateBlockEnd, StateWaitAcknowledge);
    QCOMPARE(s.parseNext(), StateWaitAcknowledge);
    QCOMPARE(s.currentAction(), Wait);
    QCOMPARE(s.lineNumber(), 5);
    // The last line waits: the script reports its end instead.
    QCOMPARE(s.parseNext(), StateEndOfScript);
    QCOMPARE(receiver.actions().last(), UpdateBlockEnd);
    QCOMPARE(s.parseNext(), StateEndOfScript);
    s.restart();
    QCOMPARE(s.currentIndex(), -1);
    QCOMPARE(s.lineNumber(), -1);
    QCOMPARE(s.currentAction(), NoAction);
}

void TstUpdateScript::findAndJump()
{
    CUpdateScript s;
    QCOMPARE(s.setScriptFile(script("find.xml",
                                    "<LOADER>\n<HARDWARE TYPE=\"3\">\n<LOGIN LEVEL=\"5\"/>\n"
                                    "</HARDWARE>\n</LOADER>\n")),
             0u);
    QCOMPARE(s.findName("LOGIN", -1), 2);
    QCOMPARE(s.findName("LOGIN", 4), -1);
    QCOMPARE(s.findName("LOADER", -2), -1);
    QCOMPARE(s.findAction(Loader, -1), 0);
    QCOMPARE(s.findAction(Loader, 1), 5);
    QCOMPARE(s.findAction(Loader, -2), -1);
    QCOMPARE(s.jumpTo(-1), StateInvalidParam);
    QCOMPARE(s.jumpTo(s.count()), StateInvalidParam);
}

QTEST_GUILESS_MAIN(TstUpdateScript)
#include "tst_updatescript.moc"
