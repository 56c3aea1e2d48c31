/*
 * Keeps typed keys in a fixed ring where Head is the oldest entry and Count the number held, so a
 * reader turns to the console only once the ring is empty.
 */
#include "machine/keyboard.h"

#include <array>

#include "machine/platform.h"

namespace {
std::array<Keystroke, KeyboardBufferSize> Ring;
int Head = 0;
int Count = 0;
}  // namespace

bool PushKeystroke(Keystroke key) {
  if (Count == KeyboardBufferSize) {
    // A full BIOS buffer beeps and drops the key.
    if (machine::PlatformInstalled()) machine::CurrentPlatform().console->Bell();
    return false;
  }
  // With Head 13 and Count 4 the new key goes to slot 17 % 15 = 2.
  Ring[(Head + Count) % KeyboardBufferSize] = key;
  ++Count;
  return true;
}

void ClearKeyboard() { Head = Count = 0; }

int KeystrokesWaiting() { return Count; }

void StuffKeyboard(std::string_view text) {
  ClearKeyboard();
  for (size_t i = 0; i < text.size() && Count < KeyboardBufferSize; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // A NUL that ends the text has no partner byte and is stored as {0, 0}.
    if (c == 0 && i + 1 < text.size()) {
      PushKeystroke({0, static_cast<unsigned char>(text[++i])});
    } else {
      PushKeystroke({c, 0});
    }
  }
}

bool KeyWaiting() {
  if (Count == 0 && machine::PlatformInstalled()) machine::PollInput();
  return Count > 0;
}

bool TakeKeystroke(Keystroke& key) {
  if (!KeyWaiting()) return false;
  key = Ring[Head];
  Head = (Head + 1) % KeyboardBufferSize;
  --Count;
  return true;
}
