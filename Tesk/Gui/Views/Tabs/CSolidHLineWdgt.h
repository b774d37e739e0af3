#pragma once

// CSolidHLineWdgt: a separator line 1 pixel high: white until the first style update, then the
// style's outline colour.

#include "CStyleWidget.h"

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CSolidHLineWdgt : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    explicit CSolidHLineWdgt(QWidget *parent = nullptr);

    QColor color() const { return m_color; }

public slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
