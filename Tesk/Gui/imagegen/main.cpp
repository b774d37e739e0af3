// Writes the application's images (night and "_day" variants) and a resource file listing them.
// Usage: tesk_images_gen <output folder>
#include "AppImages.h"
#include "ImageWriter.h"

using namespace quorvel::Gui::ImageGen;

namespace {

// Every table of the application's images; further image sets add their table here.
const ImageTableFunction tables[] = { P7742::GUI::ImageGen::applicationImages, P7742::GUI::ImageGen::statusImages,
                                      P7742::GUI::ImageGen::dockImages };

} // namespace

int main(int argc, char **argv)
{
    return writeImageSet(argc, argv, tables, int(sizeof(tables) / sizeof(tables[0])), "/", "tesk_images.qrc");
}
