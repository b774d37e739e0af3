#pragma once
// The writer of an image set: PNG files for every row of the tables and a resource file.

#include "ImageRow.h"

namespace quorvel::Gui::ImageGen {

using ImageTableFunction = ImageTable (*)();

// Usage of the generator: <program> <output folder>. Writes each table's rows below the folder
// and <qrcName> listing them under the resource prefix; 0 on success, else the exit code.
int writeImageSet(int argc, char **argv, const ImageTableFunction *tables, int tableCount, const char *prefix,
                  const char *qrcName);

} // namespace quorvel::Gui::ImageGen
