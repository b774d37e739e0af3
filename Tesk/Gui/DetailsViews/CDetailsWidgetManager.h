#pragma once
// The floating details windows of the application: at most one per device key or channel key,
// opened from a details-view definition, found again by key, shown, hidden, moved and closed.
// Data notices reach the windows of the device concerned; a closed window's tab is remembered
// for its next opening; all windows can be closed and later reopened at their places. Nothing
// of this is written anywhere: it lives in memory only.

#include "DataType.h"
#include "DetailsViews/ADetailsViewDefinition.h"
#include "Gui/DetailsViews/CPageIndexes.h"
#include "dataTypes/CKey.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>

class QWidget;

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI::DetailsViews {

class ADetailsWidget;

class CDetailsWidgetManager : public QObject
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;

    // Where and how a window closed by saveAndCloseAll stood, to reopen it.
    class CRestoreData
    {
    public:
        CRestoreData() = default;
        explicit CRestoreData(const ADetailsWidget *window);
        CRestoreData(const CRestoreData &other);
        CRestoreData &operator=(const CRestoreData &other);
        CRestoreData &operator=(const ADetailsWidget *window);
        virtual ~CRestoreData();

        // The key when it is a device or channel key; null otherwise.
        const CKey *key() const;
        void setKey(const CKey &key);
        ADetailsViewDefinition::Type type() const { return m_type; }
        void setType(ADetailsViewDefinition::Type type) { m_type = type; }
        Qt::WindowStates windowState() const { return m_windowState; }
        void setWindowState(Qt::WindowStates state) { m_windowState = state; }
        QPoint pos() const { return m_pos; }
        void setPos(const QPoint &pos) { m_pos = pos; }
        CPageIndexes lastActiveChannelPage() const { return m_lastActiveChannelPage; }
        void setLastActiveChannelPage(CPageIndexes page) { m_lastActiveChannelPage = page; }

    private:
        std::unique_ptr<CKey> m_key;
        CPageIndexes m_lastActiveChannelPage;
        QPoint m_pos;
        Qt::WindowStates m_windowState;
        ADetailsViewDefinition::Type m_type = ADetailsViewDefinition::T_None;
    };

    explicit CDetailsWidgetManager(QObject *parent = nullptr);
    ~CDetailsWidgetManager() override;

    // Opens the window of the definition's target key (not shown: see show), or activates the
    // one open already.
    void append(const ADetailsViewDefinition *definition, int windowState, QWidget *parent);
    // Shows, raises and activates the key's window; false for a key neither of a device nor of
    // a channel.
    bool activate(const CKey &key);
    ADetailsWidget *find(const CKey &key) const;
    QList<CKey> list() const;

    void setPosition(const CKey &key, const QPoint &point);
    void setWindowState(const CKey &key, Qt::WindowStates state);
    Qt::WindowStates windowState(const CKey &key) const;
    void setInformation(const ADetailsViewDefinition *definition);

    // Closes the window of the definition's target key.
    void remove(const ADetailsViewDefinition *definition);
    // Closes the window of a channel key; other keys are ignored.
    void remove(const CKey &key);
    // Closes every window of the device; with forget also drops its remembered tabs and
    // restore entries.
    void removeDevice(const CKey &deviceKey, bool forget);

    void saveAndCloseAll();
    void restoreAll();
    // Closes every window and drops the restore entries; the remembered tabs stay.
    void clear();

    // The tab remembered for the key; (0, 0) when none.
    CPageIndexes lastPage(const CKey &key) const { return m_lastPages.value(key); }
    bool hasLastPage(const CKey &key) const { return m_lastPages.contains(key); }
    const std::vector<std::unique_ptr<CRestoreData>> &restoreData() const { return m_restoreData; }

public Q_SLOTS:
    // An invalid (empty) key addresses every window.
    void hide(const quorvel::CoreLib::DataTypes::CKey &id);
    void show(const quorvel::CoreLib::DataTypes::CKey &id);
    void onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);
    void onDataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    // A write the device refused: the notice goes to the info bar of the property's channel
    // window and of its device's window; false when neither is open.
    bool onPropertyWriteRefused(const QString &propertyKey, const QString &text);

Q_SIGNALS:
    void action(quorvel::Gui::CRemoteActionData &data);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    // Before a window closes: a receiver may set accept to false to keep it open.
    void aboutToClose(QString id, bool &accept);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using WindowList = QList<QPointer<ADetailsWidget>>;

    static bool isWindowKey(const CKey &key);
    WindowList allWindows() const;
    WindowList windowsOf(quint16 deviceId) const;
    // Shows or hides the key's window; every window for an invalid key.
    void setShown(const CKey &id, bool shown);
    void emitToWindows(const WindowList &windows, DataType type, const QVariant &id, qulonglong changes,
                       const QVariant &value);
    // Forgets the entries of windows deleted by someone else (their parent).
    void dropGone();
    bool isRegistered(const ADetailsWidget *window) const;
    // Takes the window out of both registries; false when it was not registered.
    bool unregister(ADetailsWidget *window, CKey *key);
    // Closes the window through the filter; one whose close was refused is unregistered and
    // deleted here.
    void closeWindow(const QPointer<ADetailsWidget> &window);
    static void dispose(ADetailsWidget *window);
    // Unregisters the window, remembers its tab under its key and disposes of it; false when
    // it was not registered.
    bool retire(ADetailsWidget *window);

    QHash<CKey, QPointer<ADetailsWidget>> m_windows;
    QMultiHash<quint16, QPointer<ADetailsWidget>> m_windowsByDevice;
    QHash<CKey, CPageIndexes> m_lastPages;
    std::vector<std::unique_ptr<CRestoreData>> m_restoreData;
};

} // namespace P7742::GUI::DetailsViews
