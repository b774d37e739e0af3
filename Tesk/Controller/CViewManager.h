#pragma once

// CViewManager: the project's views. Adds and removes view records (a view's remote-control
// items go with it, through the remote manager), keeps the home-view and navigation-bar
// orders dense, activates views the operation mode allows and passes selection requests for
// a view's items on to the GUI.

#include "Controller/AControllerManager.h"
#include "dataTypes/CViewKey.h"

#include <QVector>

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}
namespace P7742::DataModel {
class CViewPropertiesRecord;
}

namespace P7742::Controller {

class CViewManager : public AControllerManager
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CViewKey = quorvel::CoreLib::DataTypes::CViewKey;

    // The index members of a view record.
    static constexpr quint64 HomeViewIndex = 0x1000000;
    static constexpr quint64 NaviBarIndex = 0x2000000;

    // The newest instance becomes the one getInstance() answers.
    explicit CViewManager(CController *controller);
    ~CViewManager() override;
    static CViewManager *getInstance();

    // Adds the view (the record is completed in place); its id, 0 when the project refuses.
    quint64 addView(DataModel::CViewPropertiesRecord *record);
    void removeView(quint64 viewId);
    // Makes the group of the changed view dense again (0, 1, 2 ...), the changed view just
    // before the one that had its index.
    void reNumberViews(quint64 viewId, quint64 indexMember);
    // In ascending order of the index member (0x1000000 or 0x2000000), else unordered.
    void listViewIds(QList<quint64> &ids, quint64 indexMember) const;
    // -1 when the operation mode blocks the view; else the GUI activates it and 0.
    int setViewActive(const CViewKey &viewKey);
    // Nothing to do for views: 2.
    int devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property);

public slots:
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;
    void clearSelection(const quorvel::CoreLib::DataTypes::CViewKey &viewKey);
    void selectItems(const quorvel::CoreLib::DataTypes::CViewKey &viewKey,
                     const QVector<quorvel::CoreLib::DataTypes::CKey *> *items, bool select = true);
    void setFocusItem(const quorvel::CoreLib::DataTypes::CViewKey &viewKey, quorvel::CoreLib::DataTypes::CKey *id);
    // Appends the ids of the selected items of a user view (id above 999) in the view's
    // order, as the GUI shows them; a system view or a view the GUI does not show adds none.
    void selectedItems(const quorvel::CoreLib::DataTypes::CViewKey &viewKey, QList<QVariant> &items) const;
};

} // namespace P7742::Controller
