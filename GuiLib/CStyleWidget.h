#pragma once
// Base of panels that redo their colours and fonts when the palette or the style changes.

#include "penvik_global.h"

#include <QWidget>

namespace quorvel::Gui {

class CQuorvelStyle;

class PENVIK_EXPORT CStyleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CStyleWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void changeEvent(QEvent *event) override;

protected Q_SLOTS:
    // Called once per palette change and once per style change; style is null for a style
    // other than the application style.
    virtual void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr);
};

} // namespace quorvel::Gui
