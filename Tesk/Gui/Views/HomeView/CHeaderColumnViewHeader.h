#pragma once

// CHeaderColumnViewHeader: the title row of a home-view column: the title at the left, the
// buttons added to it at the right end, fixed at the style's column header height.

#include "CStyleWidget.h"

#include <QList>
#include <QPointer>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace P7742::GUI::Views::HomeView {

class CHeaderColumnViewHeader : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CHeaderColumnViewHeader(QWidget *parent = nullptr);
    ~CHeaderColumnViewHeader() override;

    QLabel *title() const { return m_title; }
    // The buttons added and not deleted since, in order.
    QList<QPushButton *> buttons() const;
    // Takes the button (from its former parent) to the right end with the stretch; false
    // when it is there already or the header has no layout.
    bool addButton(QPushButton *button, int stretch);

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void setupHeader();

private:
    QHBoxLayout *m_layout = nullptr;
    QLabel *m_title = nullptr;
    QList<QPointer<QPushButton>> m_buttons; // children of the header, in order
};

} // namespace P7742::GUI::Views::HomeView
