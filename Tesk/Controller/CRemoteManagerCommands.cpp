// Application commands of command buttons and EQ items: one row per command with the mode it
// needs; every command answers 6, so no write follows.
#include "Controller/CRemoteManager.h"
#include "Controller/CRemoteManagerTables.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CAppCommandManager.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "Controller/P7742Text.h"

#include "remoteControl/CRemoteActionData.h"
#include "CWaitCursor.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "MessageBoxButtons.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSaveFile>

#include <algorithm>
#include <iterator>
#include <memory>

namespace P7742::Controller {

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::KeyType;
using Buttons = GUI::CMessageBoxButtons::StandardButtons;

namespace {

// When a command may run.
enum CommandCondition : int {
    CC_Always,
    CC_Online,           // the application is online
    CC_NotConfiguration, // the operation mode is not Configuration
};

struct CommandContext
{
    CRemoteManager *manager;
    CController *controller;
    AGuiInterface *gui;
    const CRemoteManager::CKey &key;
    TargetType target;
    CRemoteActionData &data;
};

using CommandHandler = void (*)(CommandContext &);

struct CommandRow
{
    AppCommand command;
    CommandCondition condition;
    CommandHandler run;
};

void showChannelDetails(CommandContext &c)
{
    CWaitCursor busy;
    const quorvel::CoreLib::DataTypes::CDeviceChannelKey channel(c.key.deviceId(), std::max(1, c.key.channelNumber()));
    GUI::CChannelDetailsViewDefinition definition;
    CDeviceManager *devices = c.controller->deviceManager();
    if (devices)
        devices->channelDetailsViewDefinition(channel, definition);
    c.gui->appendDetailsWidget(&definition, 0, 0);
    c.gui->showDetailsWidget(channel);
}

void showDeviceDetails(CommandContext &c)
{
    CWaitCursor busy;
    const quorvel::CoreLib::DataTypes::CDeviceKey device(c.key.deviceId());
    GUI::CDeviceDetailsViewDefinition definition;
    CDeviceManager *devices = c.controller->deviceManager();
    if (devices)
        devices->deviceDetailsViewDefinition(device, definition);
    c.gui->appendDetailsWidget(&definition, 0, 0);
    c.gui->showDetailsWidget(device);
}

// The EQ a large-EQ command is about: the EQ item puts the property it is bound to ("X_Eq",
// "X_Eq1", ...) into the additional value and the command's name into the key, so the key with
// that property is the large EQ's target; without it the key as it came.
CRemoteManager::CKey largeEqTarget(CommandContext &c)
{
    CRemoteManager::CKey target = c.key;
    const QString eq = c.data.additionalValue.toString();
    if (c.data.additionalValue.userType() == QMetaType::QString && !eq.isEmpty())
        target.setPropertyName(eq);
    c.data.additionalValue = target.propertyName();
    return target;
}

void showLargeEqCommand(CommandContext &c)
{
    c.gui->showLargeEq(largeEqTarget(c), c.data.value.toString());
}

void hideLargeEqCommand(CommandContext &c)
{
    c.gui->closeLargeEq(largeEqTarget(c));
}

// The view the central widget shows for a navigation index: the in-use view at that index,
// else the first one.
quint64 viewAtIndex(const CController *controller, int index)
{
    QList<quint64> ids;
    controller->listValueRecordIdentifiers(DG_View, ids);
    QList<QPair<int, quint64>> inUse;
    for (quint64 id : qAsConst(ids)) {
        DataModel::CViewPropertiesRecord view(DataModel::VM_Status | DataModel::CViewPropertiesRecord::VM_NaviBarIndex);
        view.setUniqueId(QVariant::fromValue(id));
        if (controller->getRecord(&view) && view.isInUse())
            inUse << qMakePair(view.naviBarIndex(), id);
    }
    std::stable_sort(inUse.begin(), inUse.end(),
                     [](const QPair<int, quint64> &a, const QPair<int, quint64> &b) { return a.first < b.first; });
    if (inUse.isEmpty())
        return 0;
    return (index >= 0 && index < inUse.size()) ? inUse.at(index).second : inUse.first().second;
}

void activateViewIdCommand(CommandContext &c)
{
    const quint64 view = c.target == TT_View ? c.key.viewId() : c.data.value.toULongLong();
    // A protected view asks for the password first.
    if (c.controller->isPasswordProtectionActive(true, QVariant::fromValue(view)))
        return;
    c.gui->activateViewId(view);
}

void activateViewIndexCommand(CommandContext &c)
{
    const int index = c.data.value.toInt();
    const quint64 view = viewAtIndex(c.controller, index);
    if (view != 0 && c.controller->isPasswordProtectionActive(true, QVariant::fromValue(view)))
        return;
    c.gui->activateViewIndex(index);
}

void showWarning(AGuiInterface *gui, const QString &text, const QString &title)
{
    Buttons buttons(GUI::CMessageBoxButtons::Ok);
    emit gui->displayMessage(text, title, buttons, AGuiInterface::MT_Warning);
}

void showError(AGuiInterface *gui, const QString &text)
{
    showWarning(gui, text, CRemoteManager::tr("Error"));
}

// An EQ load that ran to its end although the devices refused some of its values.
void showRefusedEqValues(CommandContext &c, const QString &text)
{
    showWarning(c.gui, text, CRemoteManager::tr("Warning"));
}

void saveEqCommand(CommandContext &c)
{
    QString path;
    emit c.gui->displaySaveAsRequest(path, QStringLiteral("rcp"), P7742Text::fileFilterEQ());
    if (path.isEmpty())
        return;
    // Written beside the file and put in its place only when complete: a failure keeps the
    // existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = c.data.value.toString().toLatin1();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || RemoteTables::eqFileWrite()(file, bytes) != bytes.size()
        || !file.commit())
        showError(c.gui, CRemoteManager::tr("Unable to save EQ to file\n%1").arg(path));
}

void copyEqCommand(CommandContext &c)
{
    QClipboard *clipboard = qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::clipboard()
                                                                                     : nullptr;
    const QByteArray bytes = c.data.value.toString().toUtf8();
    if (clipboard == nullptr || bytes.isEmpty())
        return;
    const GUI::MimeFormat format = c.data.additionalValue.toString() == QLatin1String("X_Eq")
        ? GUI::MF_EqKeloParameterValues
        : GUI::MF_EqXParameterValues;
    auto *mime = new QMimeData; // the clipboard takes it
    mime->setData(GUI::mimeFormat(format), bytes);
    clipboard->clear();
    clipboard->setMimeData(mime);
}

void openEqCommand(CommandContext &c)
{
    // A password the user refused, or a blocked view, ends the command quietly: no file is
    // asked for and no failure shown.
    if (!c.manager->eqLoadAllowed(c.data))
        return;
    QString path;
    emit c.gui->displayOpenRequest(path, QStringLiteral("rcp"), P7742Text::fileFilterEQ());
    if (path.isEmpty())
        return;
    if (!c.manager->loadEqFromFile(c.data, path))
        showError(c.gui, QStringLiteral("Unable to load EQ from file\n%1").arg(path));
    else if (!c.manager->eqRefusedValues().isEmpty())
        showRefusedEqValues(c, CRemoteManager::tr("The EQ from file\n%1\nwas loaded, but these values were "
                                                  "refused: %2.")
                                   .arg(path, c.manager->eqRefusedValues().join(QStringLiteral(", "))));
}

void pasteEqCommand(CommandContext &c)
{
    if (!c.manager->eqLoadAllowed(c.data))
        return;
    if (!c.manager->loadEqFromClipboard(c.data))
        showError(c.gui, QStringLiteral("Unable to paste EQ from clipboard."));
    else if (!c.manager->eqRefusedValues().isEmpty())
        showRefusedEqValues(c, CRemoteManager::tr("The EQ from the clipboard was pasted, but these values were "
                                                  "refused: %1.")
                                   .arg(c.manager->eqRefusedValues().join(QStringLiteral(", "))));
}

const CommandRow kCommands[] = {
    { ShowChannelDetails, CC_Online, showChannelDetails },
    { ShowDeviceDetails, CC_Online, showDeviceDetails },
    { ShowLargeEq, CC_NotConfiguration, showLargeEqCommand },
    { HideLargeEq, CC_NotConfiguration, hideLargeEqCommand },
    { ActivateViewId, CC_Always, activateViewIdCommand },
    { ActivateViewIndex, CC_Always, activateViewIndexCommand },
    { ShowEQSaveDialog, CC_NotConfiguration, saveEqCommand },
    { CopyEQ, CC_NotConfiguration, copyEqCommand },
    { ShowEQOpenDialog, CC_NotConfiguration, openEqCommand },
    { PasteEQ, CC_NotConfiguration, pasteEqCommand },
};

bool conditionHolds(CommandCondition condition)
{
    switch (condition) {
    case CC_Online:
        return appOnlineMode == AOOM_Online;
    case CC_NotConfiguration:
        return appOpMode != AOM_Edit;
    default:
        return true;
    }
}

} // namespace

void CRemoteManager::processAppCommand(CRemoteActionData &data)
{
    data.result = CRemoteActionData::ResultRefused;
    DataModel::CRemoteControlRecord item(DataModel::CRemoteControlRecord::VM_TargetType);
    bool stored = false;
    const TargetType target = actingItem(data, item, &stored);
    KeyType keyType = KeyType::None;
    if (target == TT_Group)
        keyType = KeyType::GroupProperty;
    else if (target == TT_DirectAccess)
        keyType = KeyType::DeviceProperty;
    else if (target == TT_View)
        keyType = KeyType::View;
    if (keyType == KeyType::None)
        return;
    const CKey key(keyType, data.functionKey);
    AGuiInterface *gui = controller()->gui();
    if (!key.isValid() || gui == nullptr)
        return;
    const AppCommand command = target == TT_View ? ActivateViewId : CAppCommandManager::appCommand(key.propertyName());
    const auto row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [command](const CommandRow &r) { return r.command == command; });
    if (row == std::end(kCommands) || !conditionHolds(row->condition))
        return;
    CommandContext context { this, controller(), gui, key, target, data };
    row->run(context);
}

} // namespace P7742::Controller
