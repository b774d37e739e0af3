#pragma once

// Stand-in for the manager of the floating details windows (Details views I issue): it
// records every call as one text ("append <key> <state>", "saveAndCloseAll", ...) and keeps
// the keys of the open windows; its item-action signals exist. The Details views I issue
// replaces it with the real manager.

#include "DataType.h"
#include "dataTypes/CKey.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI {
class ADetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class CDetailsWidgetManager : public QObject
{
    Q_OBJECT

public:
    explicit CDetailsWidgetManager(QObject *parent = nullptr);

    void append(const ADetailsViewDefinition *definition, int windowState, QWidget *parent);
    void show(const quorvel::CoreLib::DataTypes::CKey &key);
    void hide(const quorvel::CoreLib::DataTypes::CKey &key);
    void remove(const ADetailsViewDefinition *definition);
    void remove(const quorvel::CoreLib::DataTypes::CKey &key);
    void setInformation(const ADetailsViewDefinition *definition);
    void clear();
    void restoreAll();
    void saveAndCloseAll();

    QStringList calls;
    // The keys' texts of the windows open now.
    QStringList open;

public slots:
    void onDataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant v);
    void onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant v);

signals:
    void action(quorvel::Gui::CRemoteActionData &data);
    void tryAction(quorvel::Gui::CRemoteActionData &data);

private:
    QStringList m_saved;
};

} // namespace P7742::GUI::DetailsViews
