#pragma once

// CColorComboBox: a colour chooser; the current item's colour fills the field, the list
// shows colour swatches (CColorComboBoxDelegate). With the different-values mark.

#include "CStateIcon.h"

#include <QComboBox>

namespace P7742::GUI {

class CColorComboBox : public QComboBox, public CStateIcon
{
    Q_OBJECT

public:
    explicit CColorComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace P7742::GUI
