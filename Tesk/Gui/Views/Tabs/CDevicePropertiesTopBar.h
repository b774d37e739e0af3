#pragma once
// The hint bars above the device properties pages: an icon and three texts. The editable
// pages' bar tells how to quit editing the amplifier list ("Deactivate" "Edit amps" ...), the
// disabled page's bar how to start it ("Activate" "Edit amps" ...).

#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QList>

class QGraphicsPixmapItem;
class QGraphicsSimpleTextItem;

namespace P7742::GUI::Views::Tabs::DevicesTabs {

class CDevicePropertiesTopBar : public DetailsViews::CDetailsControlBar
{
    Q_OBJECT

public:
    explicit CDevicePropertiesTopBar(QGraphicsItem *parent = nullptr);
    ~CDevicePropertiesTopBar() override;

    // The three texts in order.
    QStringList texts() const;
    QGraphicsPixmapItem *icon() const { return m_icon; }

    // Deletes the icon and the texts.
    virtual void freeUi();
    // Makes the icon and the texts, then applies the style.
    virtual void setupUi();

public Q_SLOTS:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    // Makes the icon and the three texts.
    void createItems(const QString &first, const QString &second, const QString &third);

private:
    QGraphicsPixmapItem *m_icon = nullptr;
    QList<QGraphicsSimpleTextItem *> m_texts;
};

class CDevicePropertiesDisabledTopBar : public CDevicePropertiesTopBar
{
    Q_OBJECT

public:
    explicit CDevicePropertiesDisabledTopBar(QGraphicsItem *parent = nullptr);

    void setupUi() override;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
