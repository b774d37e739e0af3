#pragma once

// A GUI facade for the controller's tests: every signal the controller emits and every call
// it makes is appended to log as one text line; the questions are answered from scripted
// answers (default: no button, OK for an interface error, false for the interface scan).

#include "Controller/AGuiInterface.h"

#include <QList>
#include <QHash>
#include <QStringList>

class RecordingGui : public P7742::Controller::AGuiInterface
{
    Q_OBJECT

public:
    explicit RecordingGui(QObject *parent = nullptr);

    QStringList log;
    // Whether the data notices (added, changed, about to be removed, removed) go into log; a
    // benchmark that only times the controller turns it off.
    bool recordsData = true;
    // Answers of displayMessage, taken from the front; NoButton when empty.
    QList<unsigned int> messageAnswers;
    // The messages shown: "title|text".
    QStringList messages;
    IfcErrDialogButton interfaceErrorAnswer = IEDB_Ok;
    bool interfaceScanAnswer = false;
    // Called for displayPasswordRequest (for example to unlock).
    std::function<void()> onPasswordRequest;
    // The function-key texts a view shows for an item; an item without an entry is on no view.
    QHash<quint64, QStringList> itemFunctionKeys;

private:
    int m_colorMode = 1;

public:

    // The lines of log that start with prefix.
    QStringList lines(const QString &prefix) const;

    bool remoteItemFunctionKeys(quint64 itemId, QStringList &keys, quint64 viewId) override;
    void activateViewId(quint64 viewId) override;
    void activateViewIndex(int index) override;
    void showLargeEq(const CKey &key, const QString &title) override;
    void closeLargeEq(const CKey &key) override;
    void showDetailsWidget(const CKey &key) override;
    void refreshViewIcons() override;
    bool showIntefaceScanDialog(bool show) override;
    void showDeviceConflictDialog() override;
    void addConflictedDevice(int kind, quint16 deviceId, int count) override;
    void removeConflictedDevice(int kind, quint16 deviceId, int count) override;
    void showUnknownTypeDialog(quint16 deviceId, int unknownType) override;
    int colorMode() const override { return m_colorMode; }
    void setColorMode(int mode) override;

    void clearSelection(const CKey *viewKey) override;
    void select(const CKey *viewKey, const CKey *key, bool select = true) override;
    void select(const CKey *viewKey, const CKey **keys, int count, bool select = true) override;
    void setFocusItem(const CKey *viewKey, const CKey *key) override;
    void onCanRedoChanged(bool canRedo) override;
    void onCanUndoChanged(bool canUndo) override;
    void onCleanChanged(bool clean) override;
    void onIndexChanged(int idx) override;
    void onRedoTextChanged(QString redoText) override;
    void onUndoTextChanged(QString undoText) override;
};
