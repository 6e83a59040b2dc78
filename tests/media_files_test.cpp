// Media and settings files are read only when they are regular files of
// their kind's size: a named pipe, a device or a huge file is refused at
// once, never waited for or read without end.
#include "media/media_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "fake_platform.h"
#include "gui_app.h"
#include "model/settings.h"
#include "platform/qt/qt_platform.h"

namespace kd::media {
namespace {

namespace fs = std::filesystem;
using Status = FileBytes::Status;

class SpecialFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "klaverdak-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    ASSERT_EQ(mkfifo((dir / "pijp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "nul");
    fs::create_directory(dir / "map");
    std::ofstream(dir / "klein.conf") << "maker_site = https://school.example\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string path(const char* name) const { return (dir / name).string(); }

  // Runs `read`; should it hang on the pipe, a writer is attached after a
  // while so the test fails instead of hanging.
  void expectNoWait(const std::function<void()>& read) {
    std::atomic<bool> done = false;
    std::atomic<bool> rescued = false;
    std::thread watchdog([&] {
      for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (done) return;
      rescued = true;
      const int fd = ::open(path("pijp").c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
    read();
    done = true;
    watchdog.join();
    EXPECT_FALSE(rescued) << "the read waited on a named pipe";
  }

  fs::path dir;
};

TEST_F(SpecialFilesTest, OnlyRegularFilesWithinTheirCapAreRead) {
  std::vector<std::uint8_t> big(2000, 'x');
  std::ofstream(dir / "groot.bin", std::ios::binary).write(reinterpret_cast<const char*>(big.data()), 2000);
  struct Case {
    const char* name;
    std::size_t cap;
    Status status;
    std::size_t bytes;
  };
  const Case cases[] = {
      {"klein.conf", file_cap::kSettings, Status::Ok, 36},
      {"groot.bin", 2000, Status::Ok, 2000},
      {"groot.bin", 1999, Status::Unreadable, 0},
      {"pijp", file_cap::kSettings, Status::Missing, 0},
      {"nul", file_cap::kSettings, Status::Missing, 0},
      {"map", file_cap::kSettings, Status::Missing, 0},
      {"weg.conf", file_cap::kSettings, Status::Missing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " cap " + std::to_string(c.cap));
    FileBytes file;
    expectNoWait([&] { file = readFileFromDisk(path(c.name), c.cap); });
    EXPECT_EQ(file.status, c.status);
    EXPECT_EQ(file.bytes.size(), c.bytes);
    EXPECT_EQ(isRegularFileWithin(path(c.name), c.cap), c.status == Status::Ok);
    // Its start alone: the same verdict, at most the bytes asked for.
    FileBytes start;
    expectNoWait([&] { start = readFileStartFromDisk(path(c.name), c.cap, 12); });
    EXPECT_EQ(start.status, c.status);
    EXPECT_EQ(start.bytes.size(), std::min<std::size_t>(c.bytes, 12));
    if (start.ok()) EXPECT_TRUE(std::equal(start.bytes.begin(), start.bytes.end(), file.bytes.begin()));
  }
}

TEST_F(SpecialFilesTest, AnUnreadableFileIsUnreadable) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  fs::permissions(dir / "klein.conf", fs::perms::none);
  EXPECT_EQ(readFileFromDisk(path("klein.conf"), file_cap::kSettings).status, Status::Unreadable);
}

// A settings file that is too big, a pipe or /dev/zero leaves the defaults.
TEST_F(SpecialFilesTest, SettingsKeepTheirDefaultsForAnythingButASmallFile) {
  test::FakePlatform platform;
  EXPECT_EQ(readSettings(platform, path("klein.conf"), Settings{}).makerSite, "https://school.example");
  std::string line = "maker_site = https://school.example/";
  line.append(10 * 1024 * 1024, 'a');
  std::ofstream(dir / "lang.conf") << line << "\n";
  for (const char* name : {"lang.conf", "pijp", "nul"}) {
    SCOPED_TRACE(name);
    expectNoWait([&] { EXPECT_EQ(readSettings(platform, path(name), Settings{}).makerSite, Settings{}.makerSite); });
  }
}

TEST_F(SpecialFilesTest, PicturesAreNeverWaitedFor) {
  test::ensureGuiApp();
  QtPlatform platform;
  for (const char* name : {"pijp", "nul", "map"}) {
    SCOPED_TRACE(name);
    expectNoWait([&] { EXPECT_FALSE(platform.loadPicture(path(name))); });
  }
  // A stored resource still loads.
  EXPECT_TRUE(platform.loadPicture(":/splash.ico"));
}

}  // namespace
}  // namespace kd::media
