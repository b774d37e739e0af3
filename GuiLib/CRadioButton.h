#pragma once
// A radio button with a colour index of the colour palette and a user-data value.

#include "penvik_global.h"

#include <QRadioButton>
#include <QVariant>

namespace quorvel::Gui {

class CStyleOptionButton;

class PENVIK_EXPORT CRadioButton : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(int colorIndex READ colorIndex WRITE setColorIndex RESET resetColorIndex)
public:
    explicit CRadioButton(int colorIndex = -1, QWidget *parent = nullptr);
    CRadioButton(const QString &text, int colorIndex, QWidget *parent = nullptr);

    int colorIndex() const { return m_colorIndex; }
    void setColorIndex(int index);
    void resetColorIndex() { setColorIndex(-1); }
    QVariant userData() const { return m_userData; }
    void setUserData(const QVariant &data) { m_userData = data; }

    // The radio-button option with the colour index and no loading arrows.
    virtual void initStyleOption(CStyleOptionButton *option) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_colorIndex;
    QVariant m_userData;
};

} // namespace quorvel::Gui
