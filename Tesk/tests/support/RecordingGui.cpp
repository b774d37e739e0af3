#include "RecordingGui.h"

using namespace P7742;

RecordingGui::RecordingGui(QObject *parent)
    : AGuiInterface(parent)
{
    auto add = [this](const QString &line) { log.append(line); };
    connect(this, &AGuiInterface::dataAdded, this, [this, add](DataType t, QVariant id, QVariant v) {
        if (!recordsData)
            return;
        add(QStringLiteral("gui:dataAdded %1 %2 %3").arg(int(t)).arg(id.toString(), v.toString()));
    });
    connect(this, &AGuiInterface::dataChanged, this, [this, add](DataType t, QVariant id, qulonglong changes, QVariant) {
        if (!recordsData)
            return;
        add(QStringLiteral("gui:dataChanged %1 %2 0x%3").arg(int(t)).arg(id.toString()).arg(changes, 0, 16));
    });
    // A batch is written as its single notices would be, one line per id.
    connect(this, &AGuiInterface::dataAddedList, this, [this, add](DataType t, QVariantList ids) {
        if (!recordsData)
            return;
        for (const QVariant &id : qAsConst(ids))
            add(QStringLiteral("gui:dataAdded %1 %2 ").arg(int(t)).arg(id.toString()));
    });
    connect(this, &AGuiInterface::dataChangedList, this, [this, add](DataType t, QVariantList ids, qulonglong changes) {
        if (!recordsData)
            return;
        for (const QVariant &id : qAsConst(ids))
            add(QStringLiteral("gui:dataChanged %1 %2 0x%3").arg(int(t)).arg(id.toString()).arg(changes, 0, 16));
    });
    connect(this, &AGuiInterface::dataAboutToBeRemoved, this, [this, add](DataType t, QVariant id, QVariant) {
        if (!recordsData)
            return;
        add(QStringLiteral("gui:dataAboutToBeRemoved %1 %2").arg(int(t)).arg(id.toString()));
    });
    connect(this, &AGuiInterface::dataRemoved, this, [this, add](DataType t, QVariant id, QVariant) {
        if (!recordsData)
            return;
        add(QStringLiteral("gui:dataRemoved %1 %2").arg(int(t)).arg(id.toString()));
    });
    connect(this, &AGuiInterface::appOpModeChanged, this, [add](ApplicationOperationMode o, ApplicationOperationMode n) {
        add(QStringLiteral("gui:appOpModeChanged %1 %2").arg(int(o)).arg(int(n)));
    });
    connect(this, &AGuiInterface::appOnlineModeChanged, this,
            [add](ApplicationOnlineOperationMode o, ApplicationOnlineOperationMode n) {
                add(QStringLiteral("gui:appOnlineModeChanged %1 %2").arg(int(o)).arg(int(n)));
            });
    connect(this, &AGuiInterface::displayMessage, this,
            [this](QString text, QString title, GUI::CMessageBoxButtons::StandardButtons &buttons, MessageType type) {
                log.append(QStringLiteral("gui:displayMessage %1 %2").arg(title).arg(int(type)));
                messages.append(title + QLatin1Char('|') + text);
                buttons = GUI::CMessageBoxButtons::StandardButtons(messageAnswers.isEmpty() ? 0u : messageAnswers.takeFirst());
            });
    connect(this, &AGuiInterface::displayInterfaceError, this,
            [this](QString name, QString error, IfcErrDialogButton &button) {
                log.append(QStringLiteral("gui:displayInterfaceError %1|%2").arg(name, error));
                button = interfaceErrorAnswer;
            });
    connect(this, &AGuiInterface::displayRemoteItemConflict, this, [add](QList<quint64> items) {
        add(QStringLiteral("gui:displayRemoteItemConflict %1").arg(items.size()));
    });
    connect(this, &AGuiInterface::displayPasswordRequest, this, [this] {
        log.append(QStringLiteral("gui:displayPasswordRequest"));
        if (onPasswordRequest)
            onPasswordRequest();
    });
    connect(this, &AGuiInterface::passwordStateChanged, this, [add](bool enabled, bool locked) {
        add(QStringLiteral("gui:passwordStateChanged %1 %2").arg(enabled).arg(locked));
    });
    connect(this, &AGuiInterface::interfaceScanStarted, this, [add] { add(QStringLiteral("gui:interfaceScanStarted")); });
    connect(this, &AGuiInterface::interfaceScanFinished, this, [add] { add(QStringLiteral("gui:interfaceScanFinished")); });
    connect(this, &AGuiInterface::deviceScanStarted, this,
            [add](int type) { add(QStringLiteral("gui:deviceScanStarted %1").arg(type)); });
    connect(this, &AGuiInterface::deviceScanFinished, this,
            [add](int type) { add(QStringLiteral("gui:deviceScanFinished %1").arg(type)); });
    connect(this, &AGuiInterface::accessServiceMode, this,
            [add](bool on) { add(QStringLiteral("gui:accessServiceMode %1").arg(on)); });
}

QStringList RecordingGui::lines(const QString &prefix) const
{
    QStringList out;
    for (const QString &line : log) {
        if (line.startsWith(prefix))
            out.append(line);
    }
    return out;
}

bool RecordingGui::remoteItemFunctionKeys(quint64 itemId, QStringList &keys, quint64)
{
    const auto found = itemFunctionKeys.constFind(itemId);
    if (found == itemFunctionKeys.constEnd())
        return false;
    keys = found.value();
    return true;
}

void RecordingGui::activateViewId(quint64 viewId)
{
    log.append(QStringLiteral("gui:activateViewId %1").arg(viewId));
}

void RecordingGui::activateViewIndex(int index)
{
    log.append(QStringLiteral("gui:activateViewIndex %1").arg(index));
}

void RecordingGui::showLargeEq(const CKey &key, const QString &title)
{
    log.append(QStringLiteral("gui:showLargeEq %1 %2").arg(key.toString(), title));
}

void RecordingGui::closeLargeEq(const CKey &key)
{
    log.append(QStringLiteral("gui:closeLargeEq %1").arg(key.toString()));
}

void RecordingGui::showDetailsWidget(const CKey &key)
{
    log.append(QStringLiteral("gui:showDetailsWidget %1").arg(key.toString()));
}

void RecordingGui::refreshViewIcons()
{
    log.append(QStringLiteral("gui:refreshViewIcons"));
}

bool RecordingGui::showIntefaceScanDialog(bool show)
{
    log.append(QStringLiteral("gui:showIntefaceScanDialog %1").arg(show));
    return interfaceScanAnswer;
}

void RecordingGui::showDeviceConflictDialog()
{
    log.append(QStringLiteral("gui:showDeviceConflictDialog"));
}

void RecordingGui::addConflictedDevice(int kind, quint16 deviceId, int count)
{
    log.append(QStringLiteral("gui:addConflictedDevice %1 %2 %3").arg(kind).arg(deviceId).arg(count));
}

void RecordingGui::removeConflictedDevice(int kind, quint16 deviceId, int count)
{
    log.append(QStringLiteral("gui:removeConflictedDevice %1 %2 %3").arg(kind).arg(deviceId).arg(count));
}

void RecordingGui::showUnknownTypeDialog(quint16 deviceId, int unknownType)
{
    log.append(QStringLiteral("gui:showUnknownTypeDialog %1 %2").arg(deviceId).arg(unknownType));
}

void RecordingGui::setColorMode(int mode)
{
    log.append(QStringLiteral("gui:setColorMode %1").arg(mode));
    m_colorMode = mode;
}

void RecordingGui::clearSelection(const CKey *) {}
void RecordingGui::select(const CKey *, const CKey *, bool) {}
void RecordingGui::select(const CKey *, const CKey **, int, bool) {}
void RecordingGui::setFocusItem(const CKey *, const CKey *) {}
void RecordingGui::onCanRedoChanged(bool) {}
void RecordingGui::onCanUndoChanged(bool) {}
void RecordingGui::onCleanChanged(bool) {}
void RecordingGui::onIndexChanged(int) {}
void RecordingGui::onRedoTextChanged(QString) {}
void RecordingGui::onUndoTextChanged(QString) {}
