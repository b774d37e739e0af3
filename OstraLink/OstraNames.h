#pragma once

#include <QString>

namespace quorvel::Carnit {

// A name from outside (a box's host name, an interface's unique name) made safe as one
// settings group or file name: "/", "\" and control characters become "_".
QString ostraSafeName(QString name);

} // namespace quorvel::Carnit
