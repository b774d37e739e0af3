#pragma once
// The switch of "Tarvex_Enable": in operate mode it names the Tarvex data set loaded on the
// amplifier, in edit mode it shows the label the user gave it; a click can switch Tarvex on
// but never off.

#include "ADisableByStateSwitch.h"

namespace P7742::GUI::GraphicsItems {

class CGraphicsTVEnableSwitch : public ADisableByStateSwitch
{
public:
    enum { Type = QGraphicsItem::UserType + 252 };
    // The split-button icon every instance shows: only the on half.
    static constexpr int splitButtonIcon = 3;

    CGraphicsTVEnableSwitch(quorvel::Gui::RemoteControlType type, quint64 uniqueId,
                            const QString &label = QString(), QGraphicsItem *parent = nullptr,
                            Qt::WindowFlags flags = {});
    // The library item's data; its label becomes the configured label.
    explicit CGraphicsTVEnableSwitch(const LibraryItem &other);
    CGraphicsTVEnableSwitch(const CGraphicsTVEnableSwitch &other);
    CGraphicsTVEnableSwitch &operator=(const CGraphicsTVEnableSwitch &other);
    CGraphicsTVEnableSwitch &operator=(const LibraryItem &other);

    int type() const override { return Type; }
    void setLabel(const QString &text, Qt::AlignmentFlag alignment) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    // The name, session id and enable keys of the item's target; empty without a valid key.
    QStringList functionKeys() const override;
    virtual void setValueLabel(const QString &text);

    QString configuredLabel() const { return m_label; }
    QString valueLabel() const { return m_valueLabel; }

protected:
    void NextCheckState() override;

private:
    // The library caption: the configured label in edit mode, the received name otherwise.
    void showCaption();

    QString m_label;
    QString m_valueLabel;
};

} // namespace P7742::GUI::GraphicsItems
