#include "Gui/StandIns/CDetailsPageStandIn.h"

#include "DetailsViews/CPageInfo.h"

namespace P7742::GUI::DetailsViews {

CDetailsPageStandIn::CDetailsPageStandIn(const QString &standsFor, QWidget *parent, ADetailsViewDefinition *definition,
                           const CPageInfo &pageInfo)
    : QWidget(parent)
    , m_standsFor(standsFor)
    , m_definition(definition)
    , m_pageId(pageInfo.pageId())
{
    setObjectName(standsFor);
}

void CDetailsPageStandIn::monitorItems(bool on, int *count)
{
    calls << QStringLiteral("monitorItems %1").arg(on ? "true" : "false");
    if (count)
        *count = 0;
    if (on == m_monitoring)
        return;
    m_monitoring = on;
    ++m_monitoringSwitches;
}

void CDetailsPageStandIn::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    calls << QStringLiteral("onDataChanged %1 %2 0x%3").arg(int(type)).arg(id.toString()).arg(changedMembers, 0, 16);
}

CDetailsPageStandIn *createDetailsPage(const char *className, QWidget *parent, ADetailsViewDefinition *definition,
                                const CPageInfo &pageInfo)
{
    return new CDetailsPageStandIn(QString::fromLatin1(className), parent, definition, pageInfo);
}

} // namespace P7742::GUI::DetailsViews
