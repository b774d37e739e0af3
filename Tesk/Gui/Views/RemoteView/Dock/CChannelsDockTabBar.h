#pragma once

// CChannelsDockTabBar: the strip above the channels table with the "Add to view" button.

#include "CStyleWidget.h"

class QHBoxLayout;

namespace quorvel::Gui {
class CPushButton;
}

namespace P7742::GUI::Views::RemoteView::Dock {

class CChannelsDockTabBar : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CChannelsDockTabBar(QWidget *parent = nullptr);

    void setEnabledBtnAddChanToView(bool on);
    quorvel::Gui::CPushButton *addButton() const { return m_btnAddChanToView; }

signals:
    void clickedBtnAddChanToView();

protected slots:
    void onClickedBtnAddChanToView(bool checked);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr; // installed on the bar
    quorvel::Gui::CPushButton *m_btnAddChanToView = nullptr; // child
};

} // namespace P7742::GUI::Views::RemoteView::Dock
