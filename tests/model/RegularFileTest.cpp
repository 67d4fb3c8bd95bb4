#include "model/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TestSupport.h"

namespace tablesmith {
namespace {

namespace fs = std::filesystem;

// Special files are reported at once (a FIFO never blocks the read, /dev/zero
// never fills memory); links are refused only where they are not followed.
TEST(RegularFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  test::TempDir dir;
  test::WriteBytes(dir / "small", "abc");
  test::WriteBytes(dir / "large", std::string(11, 'x'));
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "small", dir / "link");

  struct Case {
    fs::path file;
    bool followLink;
    const char* error;  // nullptr: read
  } cases[] = {
      {dir / "small", false, nullptr},
      {dir / "link", true, nullptr},
      {dir / "link", false, "it is a link"},
      {dir / "large", true, "it is larger than 10 bytes, the limit for this file"},
      {dir / "fifo", true, "it is a FIFO, not a regular file"},
      {"/dev/zero", true, "it is a device, not a regular file"},
      {dir.path(), true, "it is a folder"},
  };
  for (const Case& c : cases) {
    const RegularFileRead read = ReadRegularFile(c.file, 10, c.followLink);
    EXPECT_FALSE(read.missing) << c.file;
    if (c.error) {
      EXPECT_FALSE(read.bytes) << c.file;
      EXPECT_EQ(read.error.value_or(""), c.error) << c.file;
    } else {
      EXPECT_EQ(read.bytes.value_or(""), "abc") << c.file;
    }
  }
  EXPECT_TRUE(ReadRegularFile(dir / "none", 10).missing);
}

}  // namespace
}  // namespace tablesmith
