#pragma once

// CDropPushButton: a styled push button that takes drops of group-tree nodes ("GroupNodes")
// and hands their payload on through dropData.

#include "CPushButton.h"

class QMimeData;

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

class CDropPushButton : public quorvel::Gui::CPushButton
{
    Q_OBJECT

public:
    explicit CDropPushButton(QWidget *parent = nullptr);

signals:
    void dropData(const QMimeData *data);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
