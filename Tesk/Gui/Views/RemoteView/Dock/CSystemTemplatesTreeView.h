#pragma once

// CSystemTemplatesTreeView: the read-only tree of the templates shipped with the application.

#include "CTemplatesTreeView.h"

namespace P7742::GUI::Views::RemoteView::Dock {

class CSystemTemplatesTreeView : public CTemplatesTreeView
{
    Q_OBJECT

public:
    explicit CSystemTemplatesTreeView(QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Views::RemoteView::Dock
