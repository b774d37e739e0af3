#pragma once

// Stand-in for the device and channel page classes of the Details views II and III issues
// that the details tab builds: one class carrying the name of the class it stands for
// (standsFor). The notice page and the not-available pages are already the real classes on
// DetailsViews/ADetailsPage; the other pages replace this stand-in as they come. It emits
// tryAction and action on request and records monitorItems and onDataChanged calls.

#include "DataType.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI {
class ADetailsViewDefinition;
class CPageInfo;
}

namespace P7742::GUI::DetailsViews {

class CDetailsPageStandIn : public QWidget
{
    Q_OBJECT

public:
    CDetailsPageStandIn(const QString &standsFor, QWidget *parent, ADetailsViewDefinition *definition,
                 const CPageInfo &pageInfo);

    QString standsFor() const { return m_standsFor; }
    ADetailsViewDefinition *definition() const { return m_definition; }
    int pageId() const { return m_pageId; }
    bool isMonitoring() const { return m_monitoring; }

    // Switches the items' monitoring; nothing when already in that state (count, when
    // given, receives 0: the stand-in has no items). Every call is recorded, a switch or not
    // ("monitorItems true"); monitoringSwitches counts the calls that switched.
    virtual void monitorItems(bool on, int *count = nullptr);
    int monitoringSwitches() const { return m_monitoringSwitches; }
    // Recorded ("onDataChanged <type> <id> 0x<members>").
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);

    // Emit the signals as a user's action on a control would.
    void requestTryAction(quorvel::Gui::CRemoteActionData &data) { emit tryAction(data); }
    void requestAction(quorvel::Gui::CRemoteActionData &data) { emit action(data); }

    QStringList calls;

signals:
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void action(quorvel::Gui::CRemoteActionData &data);

private:
    QString m_standsFor;
    ADetailsViewDefinition *m_definition; // the tab's
    int m_pageId;
    bool m_monitoring = false;
    int m_monitoringSwitches = 0;
};

// The page of the class named (a stand-in of that name), constructed as the real classes are.
CDetailsPageStandIn *createDetailsPage(const char *className, QWidget *parent, ADetailsViewDefinition *definition,
                                const CPageInfo &pageInfo);

} // namespace P7742::GUI::DetailsViews
