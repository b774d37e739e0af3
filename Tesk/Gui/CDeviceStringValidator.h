#pragma once

// CDeviceStringValidator: what a device name or another device text may hold: at most 15
// characters, ASCII letters, digits, the space and the characters + - * / ! ? # . : @.

#include <QValidator>

namespace P7742::GUI {

class CDeviceStringValidator : public QValidator
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 15;

    explicit CDeviceStringValidator(QObject *parent = nullptr);

    // Invalid above 15 characters or with a character outside the set; the empty text is
    // Acceptable.
    State validate(QString &text, int &pos) const override;
    // Cuts the text to its first 15 characters.
    void fixup(QString &text) const override;
};

} // namespace P7742::GUI
