#pragma once

// CLogoWidget: the maker's logo at the right end of the main tool bar.

#include "CStyleWidget.h"

class QLabel;

namespace P7742::GUI {

class CLogoWidget : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CLogoWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QLabel *logoLabel() const { return m_logo; }

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    QLabel *m_logo = nullptr; // child
};

} // namespace P7742::GUI
