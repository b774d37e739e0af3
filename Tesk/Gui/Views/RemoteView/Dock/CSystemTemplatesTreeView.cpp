// CSystemTemplatesTreeView: adds nothing to its base.
#include "CSystemTemplatesTreeView.h"

namespace P7742::GUI::Views::RemoteView::Dock {

CSystemTemplatesTreeView::CSystemTemplatesTreeView(QWidget *parent)
    : CTemplatesTreeView(parent)
{ }

} // namespace P7742::GUI::Views::RemoteView::Dock
