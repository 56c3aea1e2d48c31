// The program installed like a Linux program: cmake --install into a prefix, and the Debian
// package, each run from elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testkit/command.h"
#include "testkit/e2e_league.h"
#include "testkit/pty_rig.h"
#include "testkit/scripted.h"

namespace {

namespace fs = std::filesystem;

// Both tests start from this directory: cmake --install reads its install rules and cpack its
// CPackConfig.cmake, so the tree has to be configured and built before they run.
const std::string Build = ZORVALE_BINARY_DIR;

using testkit::RunCommand;

// A new league from the program at bin, made and started from a directory elsewhere.
void ExpectProgramWorks(const std::string& bin, const testkit::TempDirectory& dir) {
  std::string output;
  // Run from /, the program cannot come upon its data files by way of the current directory, and
  // bin has to be an absolute path. A failed ASSERT leaves only this function; the test that
  // called it goes on.
  ASSERT_EQ(RunCommand("cd / && " + bin + " --version", output), 0) << output;
  // rfind with position 0 tries only the start of the text, so this asks whether the output begins
  // with the name.
  EXPECT_EQ(output.rfind("zorvale ", 0), 0u) << output;
  ASSERT_EQ(RunCommand("cd / && " + bin + " --init " + dir.path() + "/league", output), 0) << output;
  for (const char* file : {"SYSTEMP.DAT", "PLAYERS.DAT", "HELPFILE.DAT", "Helv8.GFN"})
    EXPECT_TRUE(fs::exists(dir.path() + "/league/" + file)) << file;
  // In the new league, a command that opens it.
  EXPECT_EQ(RunCommand("cd " + dir.path() + "/league && " + bin + " --export " + dir.path() + "/tables", output), 0)
      << output;
  // The exit status alone would not show that anything was written.
  EXPECT_TRUE(fs::exists(dir.path() + "/tables"));
  // The full-screen program in the new league, up to its main menu.
  testkit::PtyOptions options = testkit::InLeague(dir.path() + "/league", {"S"});
  // Set after InLeague, so that the rig starts the installed program and not the one the options
  // came with.
  options.program = bin;
  testkit::PtyRig rig(options);
  ASSERT_TRUE(rig.Started());
  EXPECT_TRUE(testkit::CreateRosterAndShowMenu(rig));
}

TEST(Install, IntoAPrefixTheProgramFindsItsFilesAndTheManPageReads) {
  testkit::TempDirectory dir;
  const std::string prefix = dir.path() + "/prefix";
  std::string output;
  ASSERT_EQ(RunCommand("cmake --install " + Build + " --prefix " + prefix + " --strip", output), 0) << output;
  EXPECT_TRUE(fs::exists(prefix + "/share/zorvale/SYSTEMP.DAT"));
  // grep -c prints a count even when no line matches, hence "0\n" and not an empty text. The
  // dynamic symbols, in .dynsym, do not match the pattern; a stripped program still needs them to
  // load its libraries.
  EXPECT_EQ(testkit::CommandOutput("readelf -S " + prefix + "/bin/zorvale | grep -c '\\.debug_\\|\\.symtab'"), "0\n")
      << "--strip installs the program without its symbols";
  EXPECT_TRUE(fs::exists(prefix + "/share/doc/zorvale/changelog.gz"));
  EXPECT_TRUE(fs::exists(prefix + "/share/doc/zorvale/copyright"));
  EXPECT_TRUE(fs::exists(prefix + "/share/doc/zorvale/HERSHEY.TXT"));
  ExpectProgramWorks(prefix + "/bin/zorvale", dir);

  const std::string page = prefix + "/share/man/man1/zorvale.1.gz";
  ASSERT_TRUE(fs::exists(page));
  // The order of the redirections matters: standard error first takes over the captured output,
  // then the page itself is thrown away. The other way round both would be lost and the check
  // could not fail.
  EXPECT_EQ(testkit::CommandOutput("MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null"), "")
      << "man reads the page without warnings";
  // Here the page is kept and the errors are dropped. The fixed width keeps the line breaks the
  // same on every terminal, which the searches below rely on.
  const std::string text = testkit::CommandOutput("MANWIDTH=80 man -l " + page + " 2>/dev/null");
  for (const char* part : {"SYNOPSIS", "--init DIR", "ZORVALE_PRINTER", "SYSTEMP.DAT", "EXIT STATUS", "EXAMPLES", "KEYS"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The version the program gives, in the page's footer and by --version.
  const std::string version = testkit::CommandOutput(prefix + "/bin/zorvale --version");
  ASSERT_EQ(version.rfind("zorvale ", 0), 0u) << version;
  // The name and its space are 8 characters: in "zorvale 1.2\n" the line ends at 11, so 11 - 8 = 3
  // characters give "1.2". The ASSERT above makes sure the text is long enough for substr.
  const std::string number = version.substr(8, version.find('\n') - 8);
  EXPECT_NE(text.find("zorvale " + number), std::string::npos) << text.substr(text.size() - 200);
  EXPECT_EQ(text.find("@"), std::string::npos) << "no placeholder left in the page";
  // The keys that work throughout, each as the tag of an entry in the KEYS section.
  const std::string keys = text.substr(text.find("KEYS"), text.find("ENVIRONMENT") - text.find("KEYS"));
  // A tag stands at the start of a line after seven spaces, with at least two spaces behind it.
  // Those two spaces keep F1 from being found in F10.
  for (const char* key : {"F1", "F10", "Esc", "F2"})
    EXPECT_NE(keys.find("\n       " + std::string(key) + "  "), std::string::npos) << key << keys;
  EXPECT_NE(keys.find("change the current week"), std::string::npos) << keys;
}

TEST(Install, TheDebianPackageHoldsTheProgramItsFilesAndItsDependencies) {
  testkit::TempDirectory dir;
  std::string output;
  // The -B directory keeps the package out of the build tree, so the search below cannot pick up
  // one from an earlier run.
  ASSERT_EQ(RunCommand("cpack -G DEB --config " + Build + "/CPackConfig.cmake -B " + dir.path() + "/pack", output), 0)
      << output;
  std::string deb;
  // Looked up by its extension, so the test need not know the rest of the file's name.
  for (const auto& entry : fs::directory_iterator(dir.path() + "/pack"))
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  ASSERT_FALSE(deb.empty()) << output;

  const std::string contents = testkit::CommandOutput("dpkg-deb -c " + deb);
  for (const char* file : {"./usr/bin/zorvale", "./usr/share/zorvale/SYSTEMP.DAT", "./usr/share/zorvale/PLAYERS.DAT",
                           "./usr/share/man/man1/zorvale.1.gz", "./usr/share/doc/zorvale/copyright"})
    EXPECT_NE(contents.find(file), std::string::npos) << file << "\n" << contents;

  // The names are searched for as parts of the text, so libhpdf also matches a package name that
  // goes on with a version.
  const std::string depends = testkit::CommandOutput("dpkg-deb -f " + deb + " Depends");
  for (const char* library : {"libc6", "libncursesw6", "libhpdf", "libcups2", "libchafa0"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in: " << depends;
  EXPECT_EQ(testkit::CommandOutput("dpkg-deb -f " + deb + " Package"), "zorvale\n");

  // lintian (where installed) finds nothing to say.
  if (testkit::ProgramInstalled("lintian")) {
    const std::string said = testkit::CommandOutput("lintian --tag-display-limit 0 " + deb + " 2>/dev/null");
    EXPECT_EQ(said, "");
  }
  EXPECT_EQ(testkit::CommandOutput("dpkg-deb -f " + deb + " Section"), "misc\n");
  const std::string documents = testkit::CommandOutput("dpkg-deb -c " + deb + " | grep usr/share/doc/zorvale/");
  EXPECT_NE(documents.find("changelog.gz"), std::string::npos) << documents;
  // The package's files come out as a tar stream, from which tar writes one member to standard
  // output. The member's name needs its leading "./", as the archive holds it.
  ASSERT_EQ(RunCommand("dpkg-deb --fsys-tarfile " + deb + " | tar -xO ./usr/share/doc/zorvale/copyright", output), 0);
  EXPECT_NE(output.find("Copyright: 2026-2027 The Zorvale developers\nLicense: Expat"), std::string::npos) << output;
  EXPECT_NE(output.find("The Hershey Fonts were originally created by Dr. A. V. Hershey"), std::string::npos);

  // Unpacked as it would be installed, the program works from there.
  ASSERT_EQ(RunCommand("dpkg-deb -x " + deb + " " + dir.path() + "/root", output), 0) << output;
  // The tree lies under a temporary root, so a path fixed at /usr/share/zorvale would not lead to
  // these files.
  ExpectProgramWorks(dir.path() + "/root/usr/bin/zorvale", dir);
}

}  // namespace
