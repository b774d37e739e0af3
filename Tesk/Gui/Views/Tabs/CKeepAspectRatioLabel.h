#pragma once

// CKeepAspectRatioLabel: a picture label that scales its pixmap, keeping the aspect ratio, to a
// square as high as the label.

#include <QLabel>
#include <QPixmap>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CKeepAspectRatioLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CKeepAspectRatioLabel(QWidget *parent = nullptr);

    QPixmap unscaledPixmap() const { return m_pixmap; }

public slots:
    void setPixmap(const QPixmap &pixmap);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showScaled();

    QPixmap m_pixmap;
    QSize m_target{ -1, -1 };
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
