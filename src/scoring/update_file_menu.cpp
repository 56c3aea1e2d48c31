/*
 * Runs a menu loop that brings the week's update file into the program directory and imports it.
 * Both diskette choices share one path: pick a drive, confirm the disk, check that the file is
 * there, copy it, import it through VerifyPlayFile, then stamp the week's plays. The download
 * choice only shows advice and returns to the menu, since the file arrives outside the program.
 * The result tells the caller whether to carry on (Left, Copied) or end (Stopped).
 */
#include "data/update_file.h"
#include "scoring/update_file_menu.h"

#include <filesystem>
#include <string>

#include "base/text.h"
#include "machine/clock.h"
#include "machine/dos.h"
#include "machine/keys.h"
#include "scoring/file_stamp.h"
#include "scoring/play_import.h"
#include "scoring/play_records.h"
#include "scoring/scoring_questions.h"
#include "ui/colours.h"
#include "ui/menus.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace {

constexpr int DownloadItem = 1, CourierItem = 2, DiskItem = 3;

std::string DownloadAdvice(const std::string& name) {
  return "Follow the instructions from PRODIGY!to download the " + name + " file to your computer.!" +
         "If you download to your 'A:' drive then you may use the!'Copy " + name + " File From Diskette' option to copy!" +
         "the " + name + " file to your ZOR directory, or you may!copy the " + name +
         " file to your ZOR directory yourself.!Press F10 to continue or ESC to exit.";
}

// The drive to copy from; empty for Escape.
std::string AskDrive() {
  const Choice drive = PickMenu("Copy Update File From Drive?", "Drive A!Drive B!Other", MenuScheme, 1);
  if (drive.outcome != Outcome::Chosen) return "";
  if (drive.item == 1) return "A";
  if (drive.item == 2) return "B";
  for (;;) {
    const EditedField typed = PromptBox({.prompt = "Enter Drive Letter", .length = 2});
    if (typed.key == KeyEscape) return "";
    const std::string letter = TypedDriveLetter(typed.text);
    if (!letter.empty()) return letter;
    Beep();
  }
}

// True when both names lead to one file: copying it onto itself would empty it.
bool SameFile(const std::string& from, const std::string& to) {
  // With an error_code, equivalent returns false instead of throwing when a file cannot be looked
  // up, so a target that does not exist yet does not block the copy.
  std::error_code ec;
  const std::string a = HostPath(from), b = HostPath(to);
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

bool CopyFromDrive(const std::string& letter, const std::string& name) {
  const std::string from = letter + ":" + name;
  // A file already in place counts as copied, so the caller goes on to import it.
  if (SameFile(from, name)) return true;
  int win = 0;
  ShowPopup("Copying " + from + " File", PromptScheme, false, win);
  const bool copied = CopyFile(from, name);
  CloseWindow(win);
  if (!copied) ShowMessage("ERROR COPYING " + from, MessageErrorWait);
  return copied;
}

}  // namespace

std::string TypedDriveLetter(std::string_view typed) {
  std::string t = UpperText(TrimText(typed));
  // "b:" becomes "B"; a lone ":" becomes empty and "AB" keeps two characters, so the test below
  // refuses both.
  if (!t.empty() && t.back() == ':') t.pop_back();
  if (t.size() != 1 || t[0] < 'A' || t[0] > 'Z') return "";
  return HostPath(t + ":").empty() ? "" : t;
}

UpdateFileOutcome GetUpdateFile(Week week) {
  const std::string name = UpdateFileName(week);
  const std::string items = "A  PROGIDY NETWORK UPDATE!B  Update Disk Via Federal Express!C  Copy " + name +
                            " File From Diskette!X  Exit This Menu";
  for (;;) {
    const Choice option = PickMenu("Select Option", items, MenuScheme, 1);
    if (option.outcome != Outcome::Chosen) return UpdateFileOutcome::Left;
    if (option.item == DownloadItem) {
      if (!NoticeF10OrEscape(DownloadAdvice(name))) return UpdateFileOutcome::Left;
      continue;
    }
    if (option.item != CourierItem && option.item != DiskItem) return UpdateFileOutcome::Left;
    // A missing file asks for the drive again, while a declined disk prompt or a failed copy goes
    // back to the option menu. Escape at the drive question leaves both loops.
    for (;;) {
      const std::string letter = AskDrive();
      if (letter.empty()) return UpdateFileOutcome::Left;
      if (!NoticeF10OrEscape("Put the ZOR Update Disk for Week " + week.Bare() + " in Drive '" + letter +
                             ":'!Press F10 to Continue or ESC to Exit"))
        break;  // back to the menu
      if (!FileExists(letter + ":" + name)) {
        Beep();
        continue;
      }
      if (!CopyFromDrive(letter, name)) break;
      // The stamp comes after the import, so a stopped import returns before this function sets
      // one.
      if (!VerifyPlayFile(name)) return UpdateFileOutcome::Stopped;
      StampWeekPlays(week);
      return UpdateFileOutcome::Copied;
    }
  }
}
