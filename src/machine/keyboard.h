// The BIOS keyboard buffer: a ring of 15 keystrokes, fed by the console.
#pragma once
#include <string_view>

struct Keystroke {
  // A plain key has ascii != 0; an extended key has ascii 0 and its code in scan.
  unsigned char ascii = 0;
  unsigned char scan = 0;
};

constexpr int KeyboardBufferSize = 15;

// Replaces the buffer's contents by the text's characters, as if typed; a NUL followed by a byte
// enters that byte as an extended key. At most 15 keystrokes.
void StuffKeyboard(std::string_view text);
// True when a keystroke waits (input already delivered by the console is taken first).
bool KeyWaiting();
// Takes the oldest keystroke; false when none waits.
bool TakeKeystroke(Keystroke& key);
// Puts a keystroke at the end; false (and the bell) when the buffer is full.
bool PushKeystroke(Keystroke key);
int KeystrokesWaiting();
void ClearKeyboard();
