#include "machine/platform.h"

#include <utility>
#include <vector>

#include "machine/graphics.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/video.h"

namespace machine {
namespace {
Platform Installed;
bool HaveInstalled = false;
std::vector<std::function<void()>> BeforeWait;
int64_t LastPresent = -1000;
uint64_t PresentedGeneration = 0;

void Deliver(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::Key) {
    PushKeystroke({event.ascii, event.scan});
  } else {
    MouseEvent(event);
  }
}
}  // namespace

void InstallPlatform(Platform platform) {
  if (HaveInstalled && Installed.console) Installed.console->Shutdown();
  Installed = std::move(platform);
  HaveInstalled = true;
  ResetVideo();
  ResetGraphics();
  ClearKeyboard();
  ResetMouse();
  LastPresent = -1000;
  PresentedGeneration = 0;
}

Platform& CurrentPlatform() { return Installed; }
bool PlatformInstalled() { return HaveInstalled && Installed.console && Installed.clock; }

void AddBeforeWaitHook(std::function<void()> hook) { BeforeWait.push_back(std::move(hook)); }

void RefreshScreen(bool force) {
  if (!PlatformInstalled()) return;
  const int64_t now = Installed.clock->Milliseconds();
  if (!force && now - LastPresent < 30) return;
  LastPresent = now;
  PresentedGeneration = VideoGeneration();
  Installed.console->Present();
}

// Typed-ahead keys stay with the console until the program has read the ones before them, so
// each key is taken in the screen state it was typed at.
void PollInput() {
  if (!PlatformInstalled()) return;
  // Long loops poll the keyboard: let the screen follow them.
  RefreshScreen();
  InputEvent event;
  while (KeystrokesWaiting() == 0 && Installed.console->NextEvent(event, 0)) Deliver(event);
}

bool WaitForInput(int timeoutMs) {
  if (!PlatformInstalled()) return false;
  for (auto& hook : BeforeWait) hook();
  RefreshScreen(true);
  InputEvent event;
  if (!Installed.console->NextEvent(event, timeoutMs)) return false;
  Deliver(event);
  while (KeystrokesWaiting() == 0 && Installed.console->NextEvent(event, 0)) Deliver(event);
  return true;
}

}  // namespace machine
