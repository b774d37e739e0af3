#pragma once
// The fixed, translatable words of the EQ items' buttons and headings.

#include "penvik_global.h"

#include <QObject>

namespace quorvel::Gui {

class PENVIK_EXPORT CGuiText : public QObject
{
    Q_OBJECT
public:
    // Any int: values outside the table give an empty text and a warning.
    enum GuiText : int {
        GT_A = 0,
        GT_B,
        GT_Band,
        GT_Clear,
        GT_Copy,
        GT_Curve,
        GT_EQ,
        GT_Frequency,
        GT_Gain,
        GT_Hz,
        GT_Notch,
        GT_Oct,
        GT_On,
        GT_Open,
        GT_Paste,
        GT_PEQ,
        GT_QBandwidth,
        GT_Save,
        GT_Type,
        GT_EQ1,
        GT_EQ2,
        GT_Edit,
        GT_HiShelf,
        GT_LoShelf,
        GT_AsymShort,
        GT_Asymmetric,
        GT_Count
    };
    Q_ENUM(GuiText)

    CGuiText();
    ~CGuiText() override;

    // "A" and "B" untranslated, the other words translated in the QObject context; other
    // values give an empty text and the warning "Invalid GuiText <value> in guiText".
    static QString guiText(GuiText value);
};

} // namespace quorvel::Gui
