#pragma once

// COstraPropertiesBaseWdgt: the base of the box page's sections: an optional title, the
// content row indented alike on both sides, the box's host address and the interaction flag
// (whether the section's controls are enabled; false until the first complete load).

#include "CStyleWidget.h"

class QHBoxLayout;
class QLayout;
class QVBoxLayout;

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class COstraPropertiesBaseWdgt : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    COstraPropertiesBaseWdgt(QWidget *parent, const QString &title);
    ~COstraPropertiesBaseWdgt() override;

    virtual void SetHost(const QString &host);
    virtual void SetEnableInteraction(bool enable);
    virtual void UpdateElements() = 0;

    QString host() const { return m_host; }
    bool interactionEnabled() const { return m_interaction; }

protected:
    // Places layout between two spacers of stretch 5 (layout stretch 90).
    void setContentLayout(QLayout *layout);

private:
    QString m_host;
    QVBoxLayout *m_outerLayout;
    QHBoxLayout *m_contentRow;
    bool m_interaction = false;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
