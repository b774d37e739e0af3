#pragma once

// The machine's model name on Linux, for the proposed file name of the system report: the
// firmware's product name, else the device tree's model, trimmed and at most 511 bytes; a
// fallback word when neither can be read.

#include <QString>

namespace P7742::GUI::LinuxMachineModel {

// sysRoot: the folder that stands for "/" (tests point it at a fixture tree).
// "<root>/sys/class/dmi/id/product_name", else "<root>/sys/firmware/devicetree/base/model"
// (up to its first NUL); empty when neither gives a text.
QString read(const QString &sysRoot = QStringLiteral("/"));

} // namespace P7742::GUI::LinuxMachineModel
