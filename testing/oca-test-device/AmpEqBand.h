#pragma once

#include "AmpModel.h"

#include "OcaRoot.h"

#include <memory>
#include <string>

// The maker's EQ band of a simulated amplifier: one CqvOcaFilterLx holding the ten values of
// driver objects 1792 to 1801, each within the database's Min and Max (the shape, 1795, within
// the shapes OCA can carry: at least 1). Null when the model has no EQ band.
std::unique_ptr<OcaRoot> makeAmpEqBand(const quorvel::Testing::AmpModel &model,
                                       unsigned int objectNumber, const std::string &name);
