// Writes the GUI library's images (night and "_day" variants) and a resource file listing them.
// Usage: penvik_images_gen <output folder>
#include "ImageWriter.h"

using namespace quorvel::Gui::ImageGen;

namespace {

// Every table of images; further image sets add their table here.
const ImageTableFunction tables[] = { styleImages, stateIcons, itemImages, eqImages };

} // namespace

int main(int argc, char **argv)
{
    return writeImageSet(argc, argv, tables, int(sizeof(tables) / sizeof(tables[0])), "/quorvel", "penvik_images.qrc");
}
