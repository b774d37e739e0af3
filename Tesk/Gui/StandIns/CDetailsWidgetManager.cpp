#include "Gui/StandIns/CDetailsWidgetManager.h"

#include "DetailsViews/ADetailsViewDefinition.h"

namespace P7742::GUI::DetailsViews {

CDetailsWidgetManager::CDetailsWidgetManager(QObject *parent)
    : QObject(parent)
{
}

void CDetailsWidgetManager::append(const ADetailsViewDefinition *definition, int windowState, QWidget *)
{
    if (definition == nullptr)
        return;
    const QString key = definition->targetKey().toString();
    calls << QStringLiteral("append %1 %2").arg(key).arg(windowState);
    if (!open.contains(key))
        open << key;
}

void CDetailsWidgetManager::show(const quorvel::CoreLib::DataTypes::CKey &key)
{
    calls << QStringLiteral("show ") + key.toString();
}

void CDetailsWidgetManager::hide(const quorvel::CoreLib::DataTypes::CKey &key)
{
    calls << QStringLiteral("hide ") + key.toString();
}

void CDetailsWidgetManager::remove(const ADetailsViewDefinition *definition)
{
    if (definition)
        remove(definition->targetKey());
}

void CDetailsWidgetManager::remove(const quorvel::CoreLib::DataTypes::CKey &key)
{
    calls << QStringLiteral("remove ") + key.toString();
    open.removeAll(key.toString());
}

void CDetailsWidgetManager::setInformation(const ADetailsViewDefinition *definition)
{
    if (definition)
        calls << QStringLiteral("setInformation ") + definition->targetKey().toString();
}

void CDetailsWidgetManager::clear()
{
    calls << QStringLiteral("clear");
    open.clear();
    m_saved.clear();
}

void CDetailsWidgetManager::restoreAll()
{
    calls << QStringLiteral("restoreAll");
    open = m_saved;
    m_saved.clear();
}

void CDetailsWidgetManager::saveAndCloseAll()
{
    calls << QStringLiteral("saveAndCloseAll");
    m_saved = open;
    open.clear();
}

void CDetailsWidgetManager::onDataAboutToBeRemoved(DataType dataType, QVariant id, QVariant)
{
    calls << QStringLiteral("onDataAboutToBeRemoved %1 %2").arg(int(dataType)).arg(id.toString());
}

void CDetailsWidgetManager::onDataChanged(DataType dataType, QVariant id, qulonglong, QVariant)
{
    calls << QStringLiteral("onDataChanged %1 %2").arg(int(dataType)).arg(id.toString());
}

} // namespace P7742::GUI::DetailsViews
