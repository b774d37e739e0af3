#pragma once

// Stand-in for the message box that lists property keys (Dialogs issue): a message box with
// the keys' texts in a list. The Dialogs issue replaces it with the real table.

#include "Gui/CMessageBox.h"
#include "dataTypes/CKey.h"

#include <QList>

namespace P7742::GUI::Dialogs {

class CPropertiesTableMessageBox : public CMessageBox
{
    Q_OBJECT

public:
    CPropertiesTableMessageBox(const QString &text, const QString &title, Icon icon, StandardButtons buttons,
                               const QList<quorvel::CoreLib::DataTypes::CKey> &keys, QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Dialogs
