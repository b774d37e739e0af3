// The remote manager on a small project, second part: actions and application commands, EQ
// loading, and the upkeep and validation hooks.
#include "tst_remotemanager.h"

// --- actions ---------------------------------------------------------------------------------------

void TestRemoteManager::actions_data()
{
    QTest::addColumn<bool>("group");      // groupA (channels 1 and 2) or channel 1
    QTest::addColumn<int>("flags");       // 0x1 relative, 0x2 offset only
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("checks"); // channel:code[:adjusted]
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("tryWrites");
    QTest::addColumn<QStringList>("actionWrites");
    QTest::addColumn<QString>("property"); // kLevel when empty
    const QString l = kLevel;
    auto w = [&](int ch, const QString &v) { return QStringLiteral("%1@%2/0=%3").arg(l).arg(ch).arg(v); };
    QTest::newRow("group accepted") << true << 0 << QVariant(-6.0) << QStringList{} << 0
                                    << QStringList{ w(1, "-6"), w(2, "-6") } << QStringList{} << QString();
    QTest::newRow("group clamped") << true << 0 << QVariant(5.0) << QStringList{ "2:1:0" } << 1 << QStringList{}
                                   << QStringList{ w(1, "0"), w(2, "0") } << QString();
    QTest::newRow("group refused") << true << 0 << QVariant(-6.0) << QStringList{ "1:6" } << 6 << QStringList{}
                                   << QStringList{} << QString();
    QTest::newRow("direct accepted") << false << 0 << QVariant(-3.0) << QStringList{} << 0
                                     << QStringList{ w(1, "-3") } << QStringList{} << QString();
    QTest::newRow("direct rounded") << false << 0 << QVariant(-3.2) << QStringList{ "1:4:-3.5" } << 4
                                    << QStringList{} << QStringList{ w(1, "-3.5") } << QString();
    QTest::newRow("relative moves") << true << 1 << QVariant(2.0) << QStringList{} << 0
                                    << QStringList{ w(1, "-8"), w(2, "-18") } << QStringList{} << QString();
    QTest::newRow("relative by zero") << true << 1 << QVariant(0.0) << QStringList{} << 0 << QStringList{}
                                      << QStringList{} << QString();
    QTest::newRow("relative signed offset") << true << 1 << QVariant(int(2)) << QStringList{} << 6
                                            << QStringList{} << QStringList{} << QString();
    QTest::newRow("relative offset only") << true << 3 << QVariant(2.0) << QStringList{} << 0 << QStringList{}
                                          << QStringList{} << QString();
    // A device-wide property is written on channel 0, whichever channel the item names.
    QTest::newRow("direct device-level") << false << 0 << QVariant(5.0) << QStringList{} << 0
                                         << QStringList{ kOverride + "@0/0=5" } << QStringList{} << kOverride;
}

void TestRemoteManager::actions()
{
    QFETCH(bool, group);
    QFETCH(int, flags);
    QFETCH(QVariant, value);
    QFETCH(QStringList, checks);
    QFETCH(int, result);
    QFETCH(QStringList, tryWrites);
    QFETCH(QStringList, actionWrites);
    QFETCH(QString, property);
    if (property.isEmpty())
        property = kLevel;
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    QVERIFY(rig.storeValue(CDevicePropertyKey(d, 1, kLevel), -10.0));
    QVERIFY(rig.storeValue(CDevicePropertyKey(d, 2, kLevel), -20.0));
    for (const QString &check : checks) {
        const QStringList parts = check.split(':');
        rig.table.adjust.insert(CDevicePropertyKey(d, parts.at(0).toInt(), kLevel).toString(),
                                { parts.at(1).toInt(), parts.size() > 2 ? QVariant(parts.at(2).toDouble()) : QVariant() });
    }
    const CKey key = group ? CKey(CGroupPropertyKey(rig.groupA, property, 0)) : CKey(CDevicePropertyKey(d, 1, property));
    const quint64 id = rig.addItem(RCT_Fader, group ? TT_Group : TT_DirectAccess, key, rig.viewInUse,
                                   [flags](CRemoteControlRecord &r) {
                                       if (flags & 1)
                                           r.setControlFlags(ControlFlags(CF_Relative));
                                   });
    DeviceRig::clearCalls(rig.fixture());
    CRemoteActionData data;
    data.actionType = AT_Value;
    data.flags = flags;
    data.senderId = QVariant::fromValue(id);
    data.functionKey = key.toString();
    data.value = value;
    rig.remote().remoteTryAction(data);
    QCOMPARE(data.result, result);
    QCOMPARE(DeviceRig::written(rig.fixture()), tryWrites);
    if (result >= 1 && result <= 5) {
        DeviceRig::clearCalls(rig.fixture());
        rig.remote().remoteAction(data);
        QCOMPARE(DeviceRig::written(rig.fixture()), actionWrites);
    }
    if (flags & 1) {
        // The relative item's own offset follows the move (with the offset only, too).
        const double moved = (data.result == 0 && value.userType() == QMetaType::Double) ? value.toDouble() : 0;
        QCOMPARE(rig.item(id, VM_Value).value(key).toDouble(), moved);
    }
}

void TestRemoteManager::confirmation()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const CDevicePropertyKey level(rig.devices.first(), 1, kLevel);
    const quint64 id = rig.addItem(RCT_Switch, TT_DirectAccess, level, rig.viewInUse,
                                   [](CRemoteControlRecord &r) { r.setConfirmOffMsg(QStringLiteral("Really off?")); });
    CRemoteActionData data;
    data.actionType = AT_Value;
    data.flags = 0x4;
    data.senderId = QVariant::fromValue(id);
    data.functionKey = level.toString();
    data.value = -1.0; // reads as true: the confirm-on text, empty here
    DeviceRig::clearCalls(rig.fixture());
    rig.gui().messageAnswers = { GUI::CMessageBoxButtons::Cancel };
    rig.remote().remoteTryAction(data);
    QCOMPARE(data.result, 6);
    QCOMPARE(rig.gui().messages, QStringList{ "Confirmation|Are you sure?" });
    QVERIFY(DeviceRig::written(rig.fixture()).isEmpty());
    rig.gui().messageAnswers = { GUI::CMessageBoxButtons::Ok };
    data.value = 0.0;
    rig.remote().remoteTryAction(data);
    QCOMPARE(data.result, 0);
    QCOMPARE(rig.gui().messages.last(), QStringLiteral("Confirmation|Really off?"));
    QCOMPARE(DeviceRig::written(rig.fixture()), QStringList{ kLevel + "@1/0=0" });
}

void TestRemoteManager::passwordAndModeGuardActions()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const CDevicePropertyKey level(rig.devices.first(), 1, kLevel);
    const quint64 id = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    const quint64 hidden = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewOutOfUse);
    // The project's password protects the view.
    ProjectInfoRecordSetter::protect(rig, QStringLiteral("secret"), rig.viewInUse);
    auto fader = [&](quint64 item, double v) {
        CRemoteActionData data;
        data.actionType = AT_Value;
        data.senderId = QVariant::fromValue(item);
        data.functionKey = level.toString();
        data.value = v;
        rig.remote().remoteTryAction(data);
        return data.result;
    };
    DeviceRig::clearCalls(rig.fixture());
    rig.gui().log.clear();
    QCOMPARE(fader(id, -4.0), 6); // a wrong password: asked once, nothing written
    QCOMPARE(rig.gui().lines("gui:displayPasswordRequest").size(), 1);
    QVERIFY(DeviceRig::written(rig.fixture()).isEmpty());
    rig.gui().onPasswordRequest = [&] { rig.controller().unlockPassword(QStringLiteral("secret")); };
    QCOMPARE(fader(id, -4.0), 0);
    QCOMPARE(DeviceRig::written(rig.fixture()), QStringList{ kLevel + "@1/0=-4" });
    QCOMPARE(rig.gui().lines("gui:displayPasswordRequest").size(), 2);
    // A view the mode blocks (out of use in Show) writes nothing and asks nothing.
    rig.gui().log.clear();
    DeviceRig::clearCalls(rig.fixture());
    appOpMode = AOM_Show;
    QSignalSpy refused(&rig.remote(), &CRemoteManager::writeRefused);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Remote action on %1 refused: The control's view is "
                                                                 "protected or not available in this mode.")
                                                      .arg(level.toString())));
    QCOMPARE(fader(hidden, -5.0), 6);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().at(1).toString(), level.toString());
    QVERIFY(DeviceRig::written(rig.fixture()).isEmpty());
    QVERIFY(rig.gui().lines("gui:displayPasswordRequest").isEmpty());
    // An item the project does not store (a details page's) has no view to guard it: in Tuning,
    // with the password not given, its try and its action write, and nothing is asked.
    appOpMode = AOM_Rehearse;
    rig.gui().onPasswordRequest = nullptr;
    QVERIFY(!rig.controller().unlockPassword(QStringLiteral("wrong")));
    rig.gui().log.clear();
    const quint64 pageItem = hidden + 1000;
    QCOMPARE(fader(pageItem, -6.0), 0);
    CRemoteActionData adjusted;
    adjusted.actionType = AT_Value;
    adjusted.senderId = QVariant::fromValue(pageItem);
    adjusted.functionKey = level.toString();
    adjusted.value = -7.0;
    rig.remote().remoteAction(adjusted);
    QCOMPARE(adjusted.result, 0);
    QCOMPARE(DeviceRig::written(rig.fixture()), QStringList({ kLevel + "@1/0=-6", kLevel + "@1/0=-7" }));
    QVERIFY(rig.gui().lines("gui:displayPasswordRequest").isEmpty());
    appOpMode = AOM_Edit;
}

void TestRemoteManager::appCommands()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey save(d, 1, QStringLiteral("ShowEQSaveDialog"));
    const quint64 button = rig.addItem(RCT_Switch, TT_DirectAccess, save, rig.viewInUse);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eq.rcp"));
    QFile existing(path);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old curve");
    existing.close();
    auto run = [&](quint64 item, const QString &function, const QVariant &value) {
        CRemoteActionData data;
        data.actionType = AT_AppCommand;
        data.senderId = QVariant::fromValue(item);
        data.functionKey = function;
        data.value = value;
        rig.remote().remoteTryAction(data);
        return data.result;
    };
    // Every command answers 6; Configuration keeps the EQ commands from running.
    appOpMode = AOM_Edit;
    int asked = 0;
    QObject::connect(&rig.gui(), &AGuiInterface::displaySaveAsRequest, &rig.gui(), [&](QString &chosen, QString, QString) {
        ++asked;
        chosen = path;
    });
    QCOMPARE(run(button, save.toString(), QStringLiteral("new curve")), 6);
    QCOMPARE(asked, 0);
    appOpMode = AOM_Rehearse;
    QCOMPARE(run(button, save.toString(), QStringLiteral("new curve")), 6);
    QCOMPARE(asked, 1);
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("new curve"));
    existing.close();
    // A save that cannot be opened says so (a folder in the file's place; as root a folder
    // without write access binds nothing).
    const QString folder = dir.filePath(QStringLiteral("folder.rcp"));
    QVERIFY(QDir().mkpath(folder));
    QObject::disconnect(&rig.gui(), &AGuiInterface::displaySaveAsRequest, nullptr, nullptr);
    QObject::connect(&rig.gui(), &AGuiInterface::displaySaveAsRequest, &rig.gui(),
                     [&](QString &chosen, QString, QString) { chosen = folder; });
    run(button, save.toString(), QStringLiteral("lost curve"));
    QCOMPARE(rig.gui().messages.last(), QStringLiteral("Error|Unable to save EQ to file\n%1").arg(folder));
    QObject::disconnect(&rig.gui(), &AGuiInterface::displaySaveAsRequest, nullptr, nullptr);
    QObject::connect(&rig.gui(), &AGuiInterface::displaySaveAsRequest, &rig.gui(),
                     [&](QString &chosen, QString, QString) { chosen = path; });
    // A save whose write fails keeps the file as it was and says so (the write made to fail,
    // since as root a folder without write access binds nothing).
    const RemoteTables::EqFileWrite realWrite = RemoteTables::eqFileWrite();
    RemoteTables::eqFileWrite() = [](QIODevice &, const QByteArray &) { return qint64(-1); };
    run(button, save.toString(), QStringLiteral("lost curve"));
    RemoteTables::eqFileWrite() = realWrite;
    QCOMPARE(rig.gui().messages.last(), QStringLiteral("Error|Unable to save EQ to file\n%1").arg(path));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("new curve"));
    existing.close();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{ "eq.rcp" }));

    // A view command to a protected view asks for the password first.
    ProjectInfoRecordSetter::protect(rig, QStringLiteral("secret"), rig.viewOutOfUse);
    const quint64 viewButton = rig.addItem(RCT_Switch, TT_View, quorvel::CoreLib::DataTypes::CViewKey(rig.viewOutOfUse),
                                           rig.viewInUse);
    rig.gui().log.clear();
    QCOMPARE(run(viewButton, quorvel::CoreLib::DataTypes::CViewKey(rig.viewOutOfUse).toString(), QVariant()), 6);
    QCOMPARE(rig.gui().lines("gui:displayPasswordRequest").size(), 1);
    QVERIFY(rig.gui().lines("gui:activateViewId").isEmpty());
    rig.gui().onPasswordRequest = [&] { rig.controller().unlockPassword(QStringLiteral("secret")); };
    run(viewButton, quorvel::CoreLib::DataTypes::CViewKey(rig.viewOutOfUse).toString(), QVariant());
    QCOMPARE(rig.gui().lines("gui:activateViewId"), QStringList{ QStringLiteral("gui:activateViewId %1").arg(rig.viewOutOfUse) });
    appOpMode = AOM_Edit;
}

void TestRemoteManager::clipboardAndViewCommands_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("eq");        // the EQ of the command (additional value)
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("clipboard"); // the clipboard's format=bytes afterwards
    QTest::addColumn<QString>("shown");     // the message or view activation it leads to
    const QString four = GUI::mimeFormat(GUI::MF_EqKeloParameterValues);
    const QString sixteen = GUI::mimeFormat(GUI::MF_EqXParameterValues);
    QTest::newRow("CopyEQ, 4-band") << "CopyEQ" << "X_Eq" << "<eq4/>" << int(AOM_Rehearse) << four + "=<eq4/>" << "";
    QTest::newRow("CopyEQ, 16-band") << "CopyEQ" << "X_Eq1" << "<eq16/>" << int(AOM_Rehearse) << sixteen + "=<eq16/>"
                                     << "";
    QTest::newRow("CopyEQ, empty value") << "CopyEQ" << "X_Eq" << "" << int(AOM_Rehearse) << "text/plain=kept" << "";
    QTest::newRow("CopyEQ in Configuration") << "CopyEQ" << "X_Eq" << "<eq4/>" << int(AOM_Edit) << "text/plain=kept"
                                             << "";
    QTest::newRow("PasteEQ, no EQ on the clipboard") << "PasteEQ" << "X_Eq" << "" << int(AOM_Rehearse)
                                                     << "text/plain=kept" << "Error|Unable to paste EQ from clipboard.";
    // Function@channel: the item's channel. Online unless the tag says offline.
    QTest::newRow("ShowChannelDetails, channel 0 shows channel 1") << "ShowChannelDetails@0" << "" << "" << int(AOM_Edit)
                                                                   << "text/plain=kept" << "gui:showDetailsWidget %d/1";
    QTest::newRow("ShowChannelDetails offline") << "ShowChannelDetails@2" << "" << "" << int(AOM_Edit)
                                                << "text/plain=kept" << "";
    QTest::newRow("ShowDeviceDetails") << "ShowDeviceDetails@2" << "" << "" << int(AOM_Edit) << "text/plain=kept"
                                       << "gui:showDetailsWidget %d";
    QTest::newRow("ShowDeviceDetails offline") << "ShowDeviceDetails@2" << "" << "" << int(AOM_Edit)
                                               << "text/plain=kept" << "";
    // "part": the button is one the project does not store (a channel strip's details button,
    // a details page's channel buttons); its key names the command's target all the same.
    QTest::newRow("ShowChannelDetails from a strip's part") << "ShowChannelDetails@2" << "" << "" << int(AOM_Rehearse)
                                                          << "text/plain=kept" << "gui:showDetailsWidget %d/2";
    QTest::newRow("ShowDeviceDetails from a page's part") << "ShowDeviceDetails@0" << "" << "" << int(AOM_Rehearse)
                                                        << "text/plain=kept" << "gui:showDetailsWidget %d";
    // The large EQ opens on the EQ the item is bound to (its additional value), not on the
    // command's name; without one the key stays as it came.
    QTest::newRow("ShowLargeEq from a page's part") << "ShowLargeEq" << "X_Eq" << "EQ" << int(AOM_Rehearse)
                                                  << "text/plain=kept" << "gui:showLargeEq %e EQ";
    QTest::newRow("ShowLargeEq") << "ShowLargeEq" << "X_Eq1AB" << "Band 1" << int(AOM_Rehearse) << "text/plain=kept"
                                 << "gui:showLargeEq %e Band 1";
    QTest::newRow("ShowLargeEq without its EQ") << "ShowLargeEq" << "" << "Band 1" << int(AOM_Rehearse)
                                                << "text/plain=kept" << "gui:showLargeEq %k Band 1";
    QTest::newRow("ShowLargeEq in Configuration") << "ShowLargeEq" << "" << "Band 1" << int(AOM_Edit)
                                                  << "text/plain=kept" << "";
    QTest::newRow("HideLargeEq") << "HideLargeEq" << "X_Eq2" << "" << int(AOM_Rehearse) << "text/plain=kept"
                                 << "gui:closeLargeEq %e";
    QTest::newRow("HideLargeEq in Configuration") << "HideLargeEq" << "" << "" << int(AOM_Edit) << "text/plain=kept"
                                                  << "";
    QTest::newRow("ActivateViewIndex") << "ActivateViewIndex" << "" << "0" << int(AOM_Edit) << "text/plain=kept"
                                       << "gui:activateViewIndex 0";
    QTest::newRow("ActivateViewIndex, protected view") << "ActivateViewIndex" << "" << "0" << int(AOM_Edit)
                                                       << "text/plain=kept" << "gui:displayPasswordRequest";
}

void TestRemoteManager::clipboardAndViewCommands()
{
    QFETCH(QString, function);
    QFETCH(QString, eq);
    QFETCH(QString, value);
    QFETCH(int, mode);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const int channel = function.contains('@') ? function.section('@', 1).toInt() : 1;
    const CDevicePropertyKey key(d, channel, function.section('@', 0, 0));
    shown.replace(QLatin1String("%d"), QString::number(d)).replace(QLatin1String("%k"), key.toString());
    shown.replace(QLatin1String("%e"), CDevicePropertyKey(d, channel, eq).toString());
    const quint64 button = rig.addItem(RCT_Switch, TT_DirectAccess, key, rig.viewInUse);
    const ApplicationOnlineOperationMode online = appOnlineMode;
    appOnlineMode = QByteArray(QTest::currentDataTag()).contains("offline") ? AOOM_Offline : AOOM_Online;
    if (QByteArray(QTest::currentDataTag()).contains("protected"))
        ProjectInfoRecordSetter::protect(rig, QStringLiteral("secret"), rig.viewInUse);
    auto *kept = new QMimeData;
    kept->setData(QStringLiteral("text/plain"), QByteArray("kept"));
    QApplication::clipboard()->setMimeData(kept);
    rig.gui().log.clear();
    rig.gui().messages.clear();
    appOpMode = ApplicationOperationMode(mode);
    CRemoteActionData data;
    data.actionType = AT_AppCommand;
    const bool part = QByteArray(QTest::currentDataTag()).contains("part");
    data.senderId = QVariant::fromValue(part ? button + 1000 : button);
    data.functionKey = key.toString();
    data.value = value;
    data.additionalValue = eq;
    rig.remote().remoteTryAction(data);
    appOpMode = AOM_Edit;
    appOnlineMode = online;
    QCOMPARE(data.result, 6);
    for (const char *line : { "gui:showDetailsWidget", "gui:showLargeEq", "gui:closeLargeEq" }) {
        if (!shown.startsWith(QLatin1String(line)))
            QVERIFY2(rig.gui().lines(line).isEmpty(), line);
    }
    const QMimeData *now = QApplication::clipboard()->mimeData();
    QVERIFY(now != nullptr);
    const QString format = clipboard.section('=', 0, 0);
    QCOMPARE(now->formats(), QStringList{ format });
    QCOMPARE(QString::fromUtf8(now->data(format)), clipboard.section('=', 1));
    if (shown.startsWith("gui:"))
        QCOMPARE(rig.gui().lines(shown), QStringList{ shown });
    else if (!shown.isEmpty())
        QCOMPARE(rig.gui().messages, QStringList{ shown });
    else
        QVERIFY(rig.gui().messages.isEmpty());
    if (shown == "gui:displayPasswordRequest")
        QVERIFY(rig.gui().lines("gui:activateViewIndex").isEmpty());
}

void TestRemoteManager::eqLoading()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey eq2(d, 1, QStringLiteral("X_Eq2"));
    const quint64 item = rig.addItem(RCT_Eq16Band, TT_DirectAccess, eq2, rig.viewInUse);
    QVERIFY(rig.storeValue(CDevicePropertyKey(d, 1, QStringLiteral("Config_Eq2CurveSelect")), true));
    QTemporaryDir dir;
    QString fourBand;
    quorvel::CoreLib::DataTypes::CEqData4().serializeToXml(fourBand);
    QString sixteenBand;
    quorvel::CoreLib::DataTypes::CEqData16AB().serializeToXml(sixteenBand);
    auto file = [&](const QString &name, const QByteArray &bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    };
    CRemoteActionData data;
    data.senderId = QVariant::fromValue(item);
    data.functionKey = eq2.toString();
    data.additionalValue = QStringLiteral("X_Eq2");

    // A 4-band setting (with bytes after a zero byte) into the second 16-band EQ on curve B:
    // band 1 goes to record 49; a parameter the device refuses is left out, the others follow.
    rig.table.adjust.insert(CDevicePropertyKey(d, 1, QStringLiteral("Eq_Fg"), 49).toString(), { 6, QVariant() });
    DeviceRig::clearCalls(rig.fixture());
    QVERIFY(rig.remote().loadEqFromFile(data, file("four.rcp", fourBand.toLatin1() + QByteArray("\0<junk", 6))));
    const QStringList written = DeviceRig::written(rig.fixture());
    QVERIFY2(!written.filter(QRegularExpression("^Eq_Vdb@1/49=")).isEmpty(), qPrintable(written.join(" ")));
    QVERIFY(written.filter(QRegularExpression("^Eq_Fg@1/49=")).isEmpty());
    QVERIFY(!written.filter(QRegularExpression("^Eq_Fg@1/50=")).isEmpty());
    QVERIFY(written.filter(QRegularExpression("/(1|2|3|4|17|33)=")).isEmpty());
    QCOMPARE(rig.remote().eqRefusedValues(), QStringList{ "band 1" });

    // The clipboard with both formats: the 4-band bytes are read.
    auto *mime = new QMimeData;
    mime->setData(GUI::mimeFormat(GUI::MF_EqKeloParameterValues), fourBand.toLatin1());
    mime->setData(GUI::mimeFormat(GUI::MF_EqXParameterValues), QByteArray("not an EQ"));
    QApplication::clipboard()->setMimeData(mime);
    QVERIFY(rig.remote().loadEqFromClipboard(data));

    // A 16-band setting into a 4-band item is refused, with the command's message.
    appOpMode = AOM_Rehearse;
    const QString path = file("sixteen.rcp", sixteenBand.toLatin1());
    QObject::connect(&rig.gui(), &AGuiInterface::displayOpenRequest, &rig.gui(),
                     [&](QString &chosen, QString, QString) { chosen = path; });
    const CDevicePropertyKey open(d, 1, QStringLiteral("ShowEQOpenDialog"));
    const quint64 button = rig.addItem(RCT_Eq4Band, TT_DirectAccess, open, rig.viewInUse);
    CRemoteActionData command;
    command.actionType = AT_AppCommand;
    command.senderId = QVariant::fromValue(button);
    command.functionKey = open.toString();
    command.additionalValue = QStringLiteral("X_Eq");
    DeviceRig::clearCalls(rig.fixture());
    rig.remote().remoteTryAction(command);
    QCOMPARE(command.result, 6);
    QCOMPARE(rig.gui().messages.last(), QStringLiteral("Error|Unable to load EQ from file\n%1").arg(path));
    QVERIFY(DeviceRig::written(rig.fixture()).isEmpty());

    // A 4-band setting whose values of bands 2 and 3 a device refuses: the rest lands, and
    // the user is told which bands were refused (each once). With nothing refused, no message.
    const QString fourPath = file("four-refused.rcp", fourBand.toLatin1());
    QObject::disconnect(&rig.gui(), &AGuiInterface::displayOpenRequest, nullptr, nullptr);
    QObject::connect(&rig.gui(), &AGuiInterface::displayOpenRequest, &rig.gui(),
                     [&](QString &chosen, QString, QString) { chosen = fourPath; });
    QStringList refusing;
    for (const char *name : { "Eq_Q", "Eq_Fg" })
        for (quint16 band : { 2, 3 })
            refusing << CDevicePropertyKey(d, 1, QLatin1String(name), band).toString();
    for (const QString &key : qAsConst(refusing))
        rig.table.adjust.insert(key, { 6, QVariant() });
    DeviceRig::clearCalls(rig.fixture());
    rig.remote().remoteTryAction(command);
    QCOMPARE(rig.gui().messages.last(),
             QStringLiteral("Warning|The EQ from file\n%1\nwas loaded, but these values were refused: band 2, band 3.")
                 .arg(fourPath));
    const QStringList landed = DeviceRig::written(rig.fixture());
    QVERIFY2(!landed.filter(QRegularExpression("^Eq_Vdb@1/2=")).isEmpty(), qPrintable(landed.join(" ")));
    QVERIFY(landed.filter(QRegularExpression("^Eq_(Q|Fg)@1/(2|3)=")).isEmpty());
    QVERIFY(!landed.filter(QRegularExpression("^Eq_Q@1/4=")).isEmpty());
    for (const QString &key : qAsConst(refusing))
        rig.table.adjust.remove(key);
    const int messages = rig.gui().messages.size();
    rig.remote().remoteTryAction(command);
    QCOMPARE(rig.gui().messages.size(), messages);
    QVERIFY(rig.remote().eqRefusedValues().isEmpty());
    appOpMode = AOM_Edit;

    // A load into an item on a protected view asks once: refused, it writes nothing and asks
    // no more; unlocked, every parameter is written after that one question.
    ProjectInfoRecordSetter::protect(rig, QStringLiteral("secret"), rig.viewInUse);
    const QString four = file("four.rcp", fourBand.toLatin1());
    rig.gui().log.clear();
    DeviceRig::clearCalls(rig.fixture());
    QVERIFY(!rig.remote().loadEqFromFile(data, four));
    QCOMPARE(rig.gui().lines("gui:displayPasswordRequest").size(), 1);
    QVERIFY(DeviceRig::written(rig.fixture()).isEmpty());
    // The open command on that view, refused: one question, no file asked for, no failure shown.
    int fileRequests = 0;
    const auto counting = QObject::connect(&rig.gui(), &AGuiInterface::displayOpenRequest, &rig.gui(),
                                           [&](QString &, QString, QString) { ++fileRequests; });
    const int shown = rig.gui().messages.size();
    appOpMode = AOM_Rehearse;
    rig.remote().remoteTryAction(command);
    appOpMode = AOM_Edit;
    QObject::disconnect(counting);
    QCOMPARE(rig.gui().lines("gui:displayPasswordRequest").size(), 2);
    QCOMPARE(fileRequests, 0);
    QCOMPARE(rig.gui().messages.size(), shown);
    QVERIFY(DeviceRig::written(rig.fixture()).isEmpty());
    rig.gui().onPasswordRequest = [&] { rig.controller().unlockPassword(QStringLiteral("secret")); };
    QVERIFY(rig.remote().loadEqFromFile(data, four));
    QCOMPARE(rig.gui().lines("gui:displayPasswordRequest").size(), 3);
    QVERIFY(DeviceRig::written(rig.fixture()).size() > 1);

    // The EQ of a details page (an item the project does not store) has no view to guard it:
    // its target comes from its key, the load writes without a question.
    rig.gui().onPasswordRequest = nullptr;
    QVERIFY(!rig.controller().unlockPassword(QStringLiteral("wrong")));
    rig.gui().log.clear();
    DeviceRig::clearCalls(rig.fixture());
    CRemoteActionData page = data;
    page.senderId = QVariant::fromValue(item + 1000);
    QVERIFY(rig.remote().loadEqFromFile(page, four));
    QVERIFY(DeviceRig::written(rig.fixture()).size() > 1);
    QVERIFY(rig.gui().lines("gui:displayPasswordRequest").isEmpty());
}

// --- upkeep and validation --------------------------------------------------------------------------

void TestRemoteManager::hookRows_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("snapshot renamed") << "snapshot renamed";
    QTest::newRow("snapshot flagged") << "snapshot flagged";
    QTest::newRow("snapshot removed") << "snapshot removed";
    QTest::newRow("view about to be removed") << "view removed";
    QTest::newRow("view out of use") << "view use";
    QTest::newRow("snapshot item added") << "snapshot added";
    QTest::newRow("view item keys changed") << "view keys";
    QTest::newRow("Tarvex data added") << "tarvex added";
    QTest::newRow("Tarvex data changed") << "tarvex changed";
    QTest::newRow("Tarvex data about to be removed") << "tarvex removed";
    QTest::newRow("detail views changed") << "detail views";
    QTest::newRow("device input mode") << "device 0x4000000";
    QTest::newRow("device output mode") << "device 0x8000000";
    QTest::newRow("device model") << "device 0x80000";
    QTest::newRow("device GUID") << "device 0x2000000";
    QTest::newRow("device other member") << "device 0x1";
    QTest::newRow("loudspeaker setup") << "speaker setup";
    QTest::newRow("item function changed") << "item function";
    QTest::newRow("item target channel") << "target channel";
    QTest::newRow("filter item, named filter") << "filter 3";
    QTest::newRow("filter item, filter without a name") << "filter 4";
}

void TestRemoteManager::hookRows()
{
    QFETCH(QString, row);
    RemoteItemsRig rig(m_driver.get(), 1);
    CSnapshotRecord snapshot;
    snapshot.setName(QStringLiteral("Evening"));
    snapshot.setSnapshotType(CSnapshotRecord::ST_ControlSettings);
    const quint64 snapshotId = rig.controller().currentProject()->dataSet().addSnapshot(snapshot);
    const quint64 recall = rig.addItem(RCT_Switch, TT_Snapshot, quorvel::CoreLib::DataTypes::CSnapshotKey(snapshotId),
                                       rig.viewInUse);
    const quint64 viewSwitch = rig.addItem(RCT_Switch, TT_View, quorvel::CoreLib::DataTypes::CViewKey(rig.viewOutOfUse),
                                           rig.viewInUse);
    const CDevicePropertyKey level(rig.devices.first(), 1, kLevel);
    const quint64 fader = rig.addItem(RCT_Fader, TT_DirectAccess, level, rig.viewInUse);
    QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
    CRemoteManager &remote = rig.remote();
    if (row == "snapshot renamed") {
        CSnapshotRecord renamed;
        renamed.setName(QStringLiteral("Night"));
        rig.controller().setRecord(QVariant::fromValue(snapshotId), &renamed);
        QCOMPARE(rig.item(recall, VM_Name).displayName(), QStringLiteral("Night"));
    } else if (row == "snapshot flagged") {
        CSnapshotRecord flagged;
        flagged.setFlags(CSnapshotRecord::SnapshotFlags(CSnapshotRecord::SF_Conflicted));
        rig.controller().setRecord(QVariant::fromValue(snapshotId), &flagged);
        QVERIFY(rig.item(recall, VM_Flags).isConflicted());
        QCOMPARE(remote.listConflictedViews({ rig.viewInUse }, false), QList<quint64>{ rig.viewInUse });
        QVERIFY(remote.listConflictedViews({ rig.viewInUse }, true).isEmpty());
        flagged.setFlags(CSnapshotRecord::SnapshotFlags());
        rig.controller().setRecord(QVariant::fromValue(snapshotId), &flagged);
        QVERIFY(!rig.item(recall, VM_Flags).isConflicted());
    } else if (row == "snapshot removed") {
        remote.onDataRemoved(DT_Snapshot, QVariant::fromValue(snapshotId), QVariant());
        QVERIFY(!rig.item(recall, VM_Key).functionKey().isValid());
    } else if (row == "view removed") {
        remote.onDataAboutToBeRemoved(DT_View, QVariant::fromValue(rig.viewOutOfUse), QVariant());
        QVERIFY(!rig.item(viewSwitch, VM_Key).functionKey().isValid());
        QVERIFY(rig.item(recall, VM_Key).functionKey().isValid());
    } else if (row == "snapshot added") {
        // The state of a snapshot or settings item is computed as it is added, not later.
        for (TargetType target : { TT_Snapshot, TT_SystemSettings }) {
            const quint64 unbound = rig.addItem(RCT_Switch, target, quorvel::CoreLib::DataTypes::CSnapshotKey(),
                                                rig.viewInUse);
            QVERIFY(unbound != 0);
            QCOMPARE(stateOf(rig, unbound) & 0x87, quint32(RemoteTables::SB_Unassigned));
        }
    } else if (row == "view keys") {
        // New function keys of a view item refresh its state at once.
        CRemoteControlRecord unbound;
        unbound.setFunctionKey(CKey());
        rig.controller().setRecord(QVariant::fromValue(viewSwitch), &unbound, nullptr, nullptr, true);
        remote.onPropertyKeysOfRemoteItemChanged(viewSwitch);
        QCOMPARE(stateOf(rig, viewSwitch) & 0x87, quint32(RemoteTables::SB_Unassigned));
    } else if (row.startsWith("tarvex")) {
        // Array data of a channel refresh its channel strips' states, coalesced: a strip shown
        // disabled while its channel drove no loudspeaker is enabled once the refresh has run.
        const TimingScale scaled(0.01);
        const quint16 d = rig.devices.first();
        QVERIFY(rig.storeValue(CDevicePropertyKey(d, 1, QStringLiteral("Tarvex_SessionId"), 2), QStringLiteral("0A0B")));
        QVERIFY(rig.storeValue(CDevicePropertyKey(d, 1, QStringLiteral("Tarvex_Enable"), 2), 1));
        const quint64 strip = rig.addItem(RCT_Channel, TT_DirectAccess, level, rig.viewInUse, {},
                                          { CDevicePropertyKey(d, 1, QStringLiteral("Tarvex_SessionId"), 2).toString() });
        QCOMPARE(stateOf(rig, strip) & RemoteTables::SB_Disabled, quint32(RemoteTables::SB_Disabled));
        // The data belong to a loudspeaker the channel drives.
        CLoudspeakerRecord speaker;
        speaker.setDeviceChannelKey(quorvel::CoreLib::DataTypes::CDeviceChannelKey(d, 1));
        const quint64 speakerId = rig.controller().currentProject()->dataSet().addLoudspeaker(speaker);
        QVERIFY(speakerId != 0);
        CTarvexDataRecord data;
        data.setSlotId(1);
        data.setLoudspeakerId(speakerId);
        const quint64 dataId = rig.controller().currentProject()->dataSet().addTarvexData(data);
        QVERIFY(dataId != 0);
        if (row == "tarvex added")
            remote.onDataAdded(DT_TarvexData, QVariant::fromValue(dataId), QVariant());
        else if (row == "tarvex changed")
            remote.onDataChanged(DT_TarvexData, QVariant::fromValue(dataId), 0, QVariant());
        else
            remote.onDataAboutToBeRemoved(DT_TarvexData, QVariant::fromValue(dataId), QVariant());
        QCOMPARE(stateOf(rig, strip) & RemoteTables::SB_Disabled, quint32(RemoteTables::SB_Disabled));
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(rig, strip) & RemoteTables::SB_Disabled, 0u, 2000);
    } else if (row == "detail views") {
        // A change of the detail-view flags empties the function cache.
        setDetailViews(rig.fixture(), 0x3F);
        CRemoteManager::clearCachedEnumFunctions();
        QList<CDeviceChannelSpeaker> speakers{ speakerOf(rig, rig.devices.first(), 1) };
        rig.offerFunctions({ { kLevel } });
        CRemoteManager::ChoiceList list;
        remote.enumFunctions(RCT_Fader, list, &speakers);
        QCOMPARE(names(list), QStringList{ kLevel });
        rig.offerFunctions({ { kLevel }, { "En_En_PositionAV" } });
        list.clear();
        remote.enumFunctions(RCT_Fader, list, &speakers);
        QCOMPARE(names(list), QStringList{ kLevel });
        remote.onDataChanged(DT_ProjectSettings, QVariant(), 0x20000000, QVariant());
        list.clear();
        remote.enumFunctions(RCT_Fader, list, &speakers);
        QCOMPARE(names(list), (QStringList{ kLevel, "En_En_PositionAV" }));
    } else if (row.startsWith("device")) {
        // Input and output mode, model and GUID revalidate the device's items; other members do not.
        const quint64 bits = row.mid(7).toULongLong(nullptr, 16);
        QSignalSpy validations(&remote, &CRemoteManager::validateRemoteItemsDirectAccess);
        remote.onDataChanged(DT_Device, QVariant::fromValue(quint64(rig.devices.first())), bits, QVariant());
        QList<quint64> ids;
        for (const QList<QVariant> &call : qAsConst(validations))
            ids << call.first().toULongLong();
        QCOMPARE(ids.contains(fader), bits != 0x1);
    } else if (row == "speaker setup") {
        QSignalSpy validations(&remote, &CRemoteManager::validateRemoteItemsDirectAccess);
        remote.onDataChanged(DT_DeviceChannel,
                             quorvel::CoreLib::DataTypes::CDeviceChannelKey(rig.devices.first(), 1).toString(),
                             0x2000000, QVariant());
        QCOMPARE(validations.size(), 1);
        QCOMPARE(validations.first().first().toULongLong(), fader);
    } else if (row == "item function") {
        // A new function of the item gives it the name of what it addresses.
        CRemoteControlRecord renamed;
        renamed.setDisplayName(QStringLiteral("Old"));
        rig.controller().setRecord(QVariant::fromValue(recall), &renamed, nullptr, nullptr, false);
        remote.onDataChanged(DT_RemoteItem, QVariant::fromValue(recall), 0x40000, QVariant());
        QCOMPARE(rig.item(recall, VM_Name).displayName(), QStringLiteral("Old"));
        remote.onDataChanged(DT_RemoteItem, QVariant::fromValue(recall), 0x40000 | 0x1000000000000, QVariant());
        QCOMPARE(rig.item(recall, VM_Name).displayName(), QStringLiteral("Evening"));
    } else if (row.startsWith("filter")) {
        // A filter item is named after its filter (the name's last character is its number),
        // unless the model names that filter "---".
        rig.table.filterNames.insert(3, QStringLiteral("Low cut"));
        rig.table.filterNames.insert(4, QStringLiteral("---"));
        const CDevicePropertyKey filter(rig.devices.first(), 1, QStringLiteral("Config_Filter") + row.right(1));
        const quint64 item = rig.addItem(RCT_Switch, TT_DirectAccess, filter, rig.viewInUse);
        CRemoteControlRecord renamed;
        renamed.setDisplayName(QStringLiteral("Old"));
        rig.controller().setRecord(QVariant::fromValue(item), &renamed, nullptr, nullptr, false);
        remote.onDataChanged(DT_RemoteItem, QVariant::fromValue(item), 0x40000 | 0x1000000000000, QVariant());
        QCOMPARE(rig.item(item, VM_Name).displayName(), row == "filter 3" ? QStringLiteral("Low cut") : QStringLiteral("Old"));
    } else if (row == "target channel") {
        // A new target channel revalidates a direct item, unless its target type changed too.
        QSignalSpy validations(&remote, &CRemoteManager::validateRemoteItemsDirectAccess);
        remote.validateOnDataChanged(DT_RemoteItem, QVariant::fromValue(fader), 0x800000000 | 0x1000000000, QVariant());
        QCOMPARE(validations.size(), 0);
        remote.validateOnDataChanged(DT_RemoteItem, QVariant::fromValue(fader), 0x800000000, QVariant());
        QCOMPARE(validations.size(), 1);
        remote.validateOnDataChanged(DT_RemoteItem, QVariant::fromValue(recall), 0x800000000, QVariant());
        QCOMPARE(validations.size(), 1);
    } else {
        DeviceRig::clearCalls(rig.fixture());
        CViewPropertiesRecord view(VM_Status);
        view.setUniqueId(QVariant::fromValue(rig.viewInUse));
        QVERIFY(rig.controller().getRecord(&view));
        view.setValidMembers(0);
        view.setInUse(false);
        rig.controller().setRecord(QVariant::fromValue(rig.viewInUse), &view);
        QCOMPARE(polls(rig, level, 0), 1);
    }
    Q_UNUSED(fader)
}

void TestRemoteManager::deviceLeavingAndTwoWayPair()
{
    RemoteItemsRig rig(m_driver.get(), 1);
    const quint16 d = rig.devices.first();
    const CDevicePropertyKey second(d, 2, kLevel);
    const quint64 onSecond = rig.addItem(RCT_Fader, TT_DirectAccess, second, rig.viewInUse);
    QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
    QVERIFY(!rig.item(onSecond, VM_Flags).isConflicted());
    // A two-way loudspeaker setup (11) pairs channels 1 and 2.
    const quint16 single = speakerOf(rig, d, 2).speakerId;
    auto setup = [&](quint16 speakerId) {
        for (int channel : { 1, 2 }) {
            quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
            QVERIFY(rig.controller().speakerSetupInfo(speakerId, info));
            CDeviceChannelRecord record;
            record.setDeviceId(d);
            record.setChannelNumber(channel);
            record.setSpeakerSetup(&info);
            rig.controller().setRecord(record.uniqueId(), &record);
        }
    };
    const quint64 onFirst = rig.addItem(RCT_Fader, TT_DirectAccess, CDevicePropertyKey(d, 1, kLevel), rig.viewInUse);
    QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
    // The second channel of a two-way pair cannot be a target, the first can; back on its own
    // the second can again.
    setup(11);
    rig.remote().onValidateRemoteItemsDirectAccess(onFirst);
    QVERIFY(!rig.item(onFirst, VM_Flags).isConflicted());
    rig.remote().onValidateRemoteItemsDirectAccess(onSecond);
    CRemoteControlRecord marked = rig.item(onSecond, VM_Flags | VM_Status);
    QVERIFY(marked.isConflicted());
    QVERIFY(quint32(marked.state()) & 0x100);
    QCOMPARE(rig.remote().registrationCount(onSecond), 0); // the mark's write stops its monitoring
    QCOMPARE(rig.remote().listConflictedViews({ rig.viewOutOfUse, rig.viewInUse }, true), QList<quint64>{ rig.viewInUse });
    setup(single);
    rig.remote().onValidateRemoteItemsDirectAccess(0);
    QVERIFY(!rig.item(onSecond, VM_Flags).isConflicted());
    QCOMPARE(rig.remote().registrationCount(onSecond), 1);

    // A device leaving the project: its items keep the property on device 0, channel -1.
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
    device.setUniqueId(QVariant::fromValue(d));
    QVERIFY(rig.controller().getRecord(&device));
    device.setValidMembers(0);
    device.setInProject(false);
    rig.controller().setRecord(QVariant::fromValue(d), &device);
    const CKey gone = rig.item(onSecond, VM_Key).functionKey();
    QCOMPARE(gone.deviceId(), quint16(0));
    QCOMPARE(gone.channelNumber(), -1);
    QCOMPARE(gone.propertyName(), kLevel);
}

void TestRemoteManager::movedNodeRevalidatesItsGroups()
{
    RemoteItemsRig rig(m_driver.get(), 2);
    const quint64 onA = rig.addItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupA, kLevel, 0), rig.viewInUse);
    const quint64 onB = rig.addItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupB, kLevel, 0), rig.viewInUse);
    const quint64 onEmpty = rig.addItem(RCT_Fader, TT_Group, CGroupPropertyKey(rig.groupEmpty, kLevel, 0), rig.viewInUse);
    QCoreApplication::sendPostedEvents(&rig.remote(), QEvent::MetaCall);
    // The empty group's item is conflicted: no channel offers the property.
    QVERIFY(rig.item(onEmpty, VM_Flags).isConflicted());
    QSignalSpy validations(&rig.remote(), &CRemoteManager::validateRemoteItemsGroup);
    // A node moved from A into Empty: the groups left and joined are named by the controller.
    QByteArray groups;
    {
        QDataStream stream(&groups, QIODevice::WriteOnly);
        stream << QList<quint64>{ rig.groupA, rig.groupEmpty };
    }
    rig.remote().onDataChanged(DT_Group, QVariant::fromValue(quint64(4242)), 0x8000, groups);
    QList<quint64> validated;
    for (const QList<QVariant> &call : qAsConst(validations))
        validated << call.first().toULongLong();
    std::sort(validated.begin(), validated.end());
    QCOMPARE(validated, (QList<quint64>{ onA, onEmpty }));
    Q_UNUSED(onB)
}
