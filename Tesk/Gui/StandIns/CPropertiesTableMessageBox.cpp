#include "Gui/StandIns/CPropertiesTableMessageBox.h"

#include <QListWidget>

namespace P7742::GUI::Dialogs {

CPropertiesTableMessageBox::CPropertiesTableMessageBox(const QString &text, const QString &title, Icon icon,
                                                       StandardButtons buttons,
                                                       const QList<quorvel::CoreLib::DataTypes::CKey> &keys,
                                                       QWidget *parent)
    : CMessageBox(text, title, icon, buttons, parent)
{
    auto *list = new QListWidget(this);
    for (const quorvel::CoreLib::DataTypes::CKey &key : keys)
        list->addItem(key.toString());
    addWidget(list);
}

} // namespace P7742::GUI::Dialogs
