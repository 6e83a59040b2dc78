// Pictures, animations and sound effects are found beside the program;
// tunes, clips and the film through the current directory. Names are used
// exactly as written, blanks and accents included.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "fake_platform.h"
#include "media/media_paths.h"

namespace kd::test {
namespace {

namespace fs = std::filesystem;
using PathOf = std::function<std::string(const Platform&, std::string_view)>;

// Pairs one path function with a name for the failure messages. The functions share one signature,
// so a table row can choose among them.
struct Kind {
  const char* name;
  PathOf path;
};
const Kind kPicture{"picture", media::picturePath};
const Kind kAnimation{"animation", media::animationPath};
const Kind kClip{"clip", media::clipPath};
const Kind kTune{"tune", media::tunePath};
const Kind kSound{"sound", media::soundPath};

TEST(MediaPaths, JoinsBaseFolderAndName) {
  struct Case {
    Kind kind;
    const char* programFolder;
    const char* currentDirectory;
    const char* file;
    const char* expected;
  };
  // Program folder and current directory differ in most rows, so a function that takes the wrong
  // base gives a visibly wrong path. A picture starts with /opt/klaverdak, a clip with /home/kind.
  const Case cases[] = {
      {kPicture, "/opt/klaverdak", "/home/kind", "café.gif", "/opt/klaverdak/Beeld/café.gif"},
      {kAnimation, "/opt/klaverdak", "/home/kind", "plopogen.gif", "/opt/klaverdak/Beeld2/plopogen.gif"},
      {kClip, "/opt/klaverdak", "/home/kind", "search internet.avi", "/home/kind/Beeld2/search internet.avi"},
      {kClip, "/opt/klaverdak", "/home/kind", "botnetfilm_nl.wmv", "/home/kind/Beeld2/botnetfilm_nl.wmv"},
      {kTune, "/opt/klaverdak", "/home/kind", "cooleys.mid", "/home/kind/Geluid/cooleys.mid"},
      {kSound, "/opt/klaverdak", "/home/kind", "klik.wav", "/opt/klaverdak/Geluid/klik.wav"},
      // At the root only the animations leave out their first separator;
      // the others double it, which names the same file.
      {kAnimation, "/", "/", "globe.gif", "/Beeld2/globe.gif"},
      {kPicture, "/", "/", "surfen.gif", "//Beeld/surfen.gif"},
      {kClip, "/", "/", "mouse.avi", "//Beeld2/mouse.avi"},
      {kTune, "/", "/", "ballet.mid", "//Geluid/ballet.mid"},
      {kSound, "/", "/", "goed.wav", "//Geluid/goed.wav"},
      {kAnimation, "/opt/klaverdak/", "/home/kind/", "book.gif", "/opt/klaverdak/Beeld2/book.gif"},
      {kClip, "/opt/klaverdak/", "/home/kind/", "fast clock.avi", "/home/kind//Beeld2/fast clock.avi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind.name) + " " + c.file + " from " + c.programFolder);
    FakePlatform platform;
    platform.programFolderValue = c.programFolder;
    platform.currentDirectoryValue = c.currentDirectory;
    // Compared as text, so a doubled separator counts: with "/home/kind/" as base a clip must give
    // "/home/kind//Beeld2", while an animation leaves its second one out.
    EXPECT_EQ(c.kind.path(platform, c.file), c.expected);
  }
}

TEST(MediaPaths, FolderLiteralsUseThePlatformSeparator) {
  FakePlatform platform;
  platform.programFolderValue = "/opt/klaverdak";
  platform.currentDirectoryValue = "/home/kind";
  // A backslash is an ordinary character in a POSIX file name, so "Beeld\a.gif" would name a
  // single file and not one inside a folder.
  for (const Kind& kind : {kPicture, kAnimation, kClip, kTune, kSound})
    EXPECT_EQ(kind.path(platform, "a.gif").find('\\'), std::string::npos) << kind.name;
}

// The paths find real files, with the program started from elsewhere and
// with a program folder that ends in a separator.
TEST(MediaPaths, FindTheFilesWhereTheyLie) {
  std::string pattern = (fs::temp_directory_path() / "klaverdak-paths-XXXXXX").string();
  // mkdtemp replaces the six X's in place and creates the folder, so it needs a writable buffer,
  // and `root` may only be taken from the string afterwards.
  ASSERT_TRUE(mkdtemp(pattern.data()));
  const fs::path root = pattern;
  // Two separate folders, with each file in only one of them: a lookup from the wrong base finds
  // nothing.
  const fs::path program = root / "programma", work = root / "werkmap";
  struct Case {
    Kind kind;
    fs::path expected;
  };
  const Case cases[] = {
      {kPicture, program / "Beeld" / "café.gif"},
      {kAnimation, program / "Beeld2" / "PornAlert.gif"},
      {kClip, work / "Beeld2" / "examine certificate.avi"},
      {kTune, work / "Geluid" / "furelise2.mid"},
      {kSound, program / "Geluid" / "giddylaugh.wav"},
  };
  for (const Case& c : cases) {
    fs::create_directories(c.expected.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is looked up.
    std::ofstream(c.expected) << c.kind.name;
  }
  // Runs all kinds twice, with and without a separator at the end of both base folders, over the
  // same files.
  for (const std::string suffix : {"", "/"}) {
    FakePlatform platform;
    platform.programFolderValue = program.string() + suffix;
    platform.currentDirectoryValue = work.string() + suffix;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.kind.name) + " with folder suffix '" + suffix + "'");
      const std::string path = c.kind.path(platform, c.expected.filename().string());
      ASSERT_TRUE(fs::exists(path)) << path;
      // Asks whether both paths name the same file and does not compare their text, since the
      // second round can give "werkmap//Beeld2", which differs only in spelling.
      EXPECT_TRUE(fs::equivalent(path, c.expected)) << path;
    }
  }
  // Comes after both rounds, as the second one needs the files too.
  fs::remove_all(root);
}

}  // namespace
}  // namespace kd::test
