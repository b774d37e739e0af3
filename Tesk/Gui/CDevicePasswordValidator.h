#pragma once

// CDevicePasswordValidator: a device password is one to seven upper-case ASCII letters; the
// letters typed in lower case are turned into upper case in the text itself.

#include <QValidator>

namespace P7742::GUI {

class CDevicePasswordValidator : public QValidator
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 7;

    explicit CDevicePasswordValidator(QObject *parent = nullptr);

    // Invalid above 7 characters or with anything but letters (digits included); the empty
    // text is Intermediate. Rewrites lower-case letters of text in upper case.
    State validate(QString &text, int &pos) const override;
};

} // namespace P7742::GUI
