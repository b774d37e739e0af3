#pragma once
// CSnapshotPropertiesTabBar: the snapshot properties' bar: the user hint, Recall and Store.

#include "Controller/AGuiInterface.h"
#include "Gui/Views/CTabBar.h"

class QLabel;
class QPushButton;

namespace quorvel::Gui {
class CLabel;
}

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class CSnapshotPropertiesTabBar : public CTabBar
{
    Q_OBJECT

public:
    explicit CSnapshotPropertiesTabBar(QWidget *parent = nullptr);
    ~CSnapshotPropertiesTabBar() override;

    void enableSnapshotRecall(bool enable);
    void enableSnapshotStore(bool enable);
    // The hint line: replaced only by another text.
    void setUserHint(const QString &text, Controller::AGuiInterface::MessageType type);

    QPushButton *recallButton() const { return m_recallButton; }
    QPushButton *storeButton() const { return m_storeButton; }
    quorvel::Gui::CLabel *userHint() const { return m_userHintText; }
    QLabel *userHintIcon() const { return m_userHintIcon; }

    virtual void retranslateUi();

signals:
    void recallSnapshotClicked();
    void storeSnapshotClicked();

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    QLabel *m_userHintIcon;               // child
    quorvel::Gui::CLabel *m_userHintText; // child
    QPushButton *m_recallButton;          // child
    QPushButton *m_storeButton;           // child
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
