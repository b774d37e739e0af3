#pragma once

// CPropertiesTableMessageBox: a message box with a table of device properties below its
// text, one row per property (device remote id, channel, property). Properties the device
// types do not know and devices without a valid remote id give no row.

#include "Gui/CMessageBox.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CKey.h"

#include <QList>

class QStandardItemModel;

namespace P7742::GUI {
class CTableView;
}

namespace P7742::GUI::Dialogs {

class CPropertiesTableMessageBox : public CMessageBox
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;

    CPropertiesTableMessageBox(const QString &text, const QString &title, Icon icon, StandardButtons buttons,
                               const QList<CKey> &keys, QWidget *parent = nullptr);
    explicit CPropertiesTableMessageBox(QWidget *parent = nullptr);

    // Appends a row for the key; nothing for an unknown property or an invalid remote id.
    void addProperty(const CDevicePropertyKey &key);
    // The rows' keys, in the model's row order.
    QList<CDevicePropertyKey> listProperties() const;
    // Removes every row with that key.
    void removeProperty(const CDevicePropertyKey &key);

    QStandardItemModel *model() const { return m_model; }
    CTableView *table() const { return m_table; }

private:
    void setupDialog();

    CTableView *m_table = nullptr;         // child
    QStandardItemModel *m_model = nullptr; // child
};

} // namespace P7742::GUI::Dialogs
