#pragma once

// CPropertiesComboBox: the selection editor of the properties dock, with the
// different-values mark.

#include "CStateIcon.h"

#include <QComboBox>

namespace P7742::GUI {

class CPropertiesComboBox : public QComboBox, public CStateIcon
{
    Q_OBJECT

public:
    explicit CPropertiesComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace P7742::GUI
