// The key decoder on arbitrary terminal input: it must never crash, and every event it gives
// must be one the program can take (one code per key, pointer cells on the screen).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "machine/key_decoder.h"
#include "machine/video.h"

namespace {

void Check(const std::vector<machine::InputEvent>& events) {
  for (const machine::InputEvent& e : events) {
    if (e.kind == machine::InputEvent::Kind::Key) {
      if ((e.ascii != 0) == (e.scan != 0)) __builtin_trap();
    } else {
      if (e.row < 1 || e.row > ScreenHeight || e.col < 1 || e.col > ScreenWidth) __builtin_trap();
      if (e.buttons & ~3 || e.pressed & ~e.buttons) __builtin_trap();
      if (e.wheel < -1 || e.wheel > 1) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte cuts the rest into reads, with the escape delay passing after some of them.
  const unsigned pattern = data[0];
  ++data, --size;
  machine::ByteKeyDecoder decoder;
  std::vector<machine::InputEvent> events;
  size_t chunk = 1 + (pattern & 7), read = 0;
  for (size_t i = 0; i < size; ++i) {
    decoder.Feed(data[i], events);
    if (++read == chunk) {
      read = 0;
      if (pattern & 0x80 && (data[i] & 1)) decoder.Flush(events);
    }
  }
  decoder.Flush(events);
  if (decoder.Pending()) __builtin_trap();
  if (decoder.replies.size() > machine::ByteKeyDecoder::MaxReplies) __builtin_trap();
  for (const std::string& r : decoder.replies)
    if (r.size() > 4096) __builtin_trap();
  Check(events);

  // ncurses mouse reports and key codes taken from the same bytes.
  events.clear();
  machine::MouseTracker mouse;
  for (size_t i = 0; i + 8 <= size; i += 8) {
    uint32_t bstate;
    int16_t y, x;
    std::memcpy(&bstate, data + i, 4);
    std::memcpy(&y, data + i + 4, 2);
    std::memcpy(&x, data + i + 6, 2);
    machine::DecodeCursesMouse(bstate, y, x, mouse, events);
  }
  Check(events);
  static const machine::CursesKeyTable table;
  for (size_t i = 0; i + 2 <= size; i += 2) {
    Keystroke key;
    if (table.Decode(data[i] | data[i + 1] << 8, key) && (key.ascii != 0) == (key.scan != 0)) __builtin_trap();
  }
  return 0;
}
