#pragma once

// CPropertiesLineEdit: the text editor of the properties dock, with the different-values
// mark.

#include "CStateIcon.h"

#include <QLineEdit>

namespace P7742::GUI {

class CPropertiesLineEdit : public QLineEdit, public CStateIcon
{
    Q_OBJECT

public:
    explicit CPropertiesLineEdit(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace P7742::GUI
