#pragma once
// The frame of a floating details window: one tab per page of its details-view definition
// above an info bar; only the current tab's page is monitored, while the pages' item actions
// leave through the window and data-change notices reach every page.

#include "DataType.h"
#include "Gui/DetailsViews/CPageIndexes.h"

#include <QHash>
#include <QVariant>
#include <QWidget>

#include <memory>

class QTabWidget;
class QVBoxLayout;

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI {
class ADetailsViewDefinition;
class CPageInfo;
}

namespace P7742::GUI::Views {
class CMonitoringLedger;
}

namespace P7742::GUI::DetailsViews {

class ADetailsPage;
class CDetailsInfoBar;

class ADetailsWidget : public QWidget
{
    Q_OBJECT

public:
    // The window's fixed size and the height its info bar takes from it.
    static constexpr int kWidth = 586;
    static constexpr int kHeight = 525;
    static constexpr int kInfoBarHeight = 33;

    explicit ADetailsWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);
    ADetailsWidget(const ADetailsViewDefinition *definition, QWidget *parent = nullptr,
                   Qt::WindowFlags flags = Qt::Tool);
    ~ADetailsWidget() override;

    // The window's own copy of the definition; null before setDetailsInfo.
    ADetailsViewDefinition *viewDefinition() const { return m_definition.get(); }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    CDetailsInfoBar *infoBar() const { return m_infoBar; }
    // The page made for the page id; null for none.
    QWidget *page(int pageId) const { return m_pages.value(pageId); }
    // Every key the window itself keeps in the monitoring.
    QStringList monitoredKeys() const { return m_monitoredKeys; }

    // The current tab; both halves -1 when none is current.
    virtual CPageIndexes currentIndex() const;
    // Stores a copy of the definition and builds tabs, info bar and title, once: false (and
    // nothing changed) for a window that already has a definition.
    virtual bool setDetailsInfo(const ADetailsViewDefinition *definition);

    // Puts the property into the monitoring (cyclic polling) for the window's life, or takes
    // back what the window took for it.
    void monitorItem(const QString &key, bool add);
    void emitDataChanged(P7742::DataType type, const QVariant &id, qulonglong changes, const QVariant &value);

    QSize sizeHint() const override { return QSize(kWidth, kHeight); }

public Q_SLOTS:
    // Makes the active page's tab current; nothing for a negative or too large index.
    virtual void setCurrentIndex(P7742::GUI::DetailsViews::CPageIndexes index);

Q_SIGNALS:
    void action(quorvel::Gui::CRemoteActionData &data);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void dataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant value);

protected Q_SLOTS:
    virtual void onCurrentPageChanged(int index);
    virtual void setupGui();
    virtual void updateInfo();

protected:
    // The page of the page info, parented to the window; null for none.
    virtual QWidget *createPage(const CPageInfo &pageInfo) = 0;
    // Connects the page's actions to the window's signals and the window's notices to it.
    void connectPage(ADetailsPage *page);
    void commonInit();
    void createInfoBar();
    void addMonitoredKey(const QString &key);

private:
    ADetailsPage *detailsPageAt(int index) const;

    std::unique_ptr<ADetailsViewDefinition> m_definition;
    int m_currentIndex = -1;
    CDetailsInfoBar *m_infoBar = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QHash<int, QWidget *> m_pages;
    QStringList m_monitoredKeys;
    std::unique_ptr<Views::CMonitoringLedger> m_ledger;
};

} // namespace P7742::GUI::DetailsViews
