// A stored text image from outside: the first byte picks the reveal effect, the rest is the image.
// Decoding never reads past the bytes or draws outside the screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/scripted_console.h"
#include "machine/text_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const bool started = [] {
    machine::InstallScriptedPlatform();
    return true;
  }();
  (void)started;
  (void)ShowStoredTextImage(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), data[0] % 6);
  return 0;
}
