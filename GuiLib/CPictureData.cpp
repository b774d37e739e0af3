// The picture value of picture items.
#include "CPictureData.h"

namespace quorvel::Gui::Graphics::Items {

CPictureData::CPictureData() = default;

} // namespace quorvel::Gui::Graphics::Items
