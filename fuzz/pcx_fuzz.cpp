// PCX pictures from outside: the first byte picks the display, the rest is the picture file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/graphics.h"
#include "machine/pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const int modes[] = {CgaMode320, HerculesMode, EgaMode, VgaMode};
  const int display = data[0] % 4;  // 0 also tries a picture for no display at all
  SetVideoMode(modes[(data[0] >> 2) % 4]);
  SetDrawingPage((data[0] >> 4) & 1);
  ShowPcx(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), display);
  return 0;
}
