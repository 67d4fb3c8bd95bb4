// The three-way merge gives the same bytes on every system: the Linux build
// merges with the system's libgit2, the Windows build with the xdiff engine of
// the same libgit2 source, and both must agree to the byte.

#include <gtest/gtest.h>

#include <string>

#include "regen/TextMerge.h"

namespace tablesmith {
namespace {

constexpr const char* kBase = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n";

TEST(TextMergeTest, ChangesOnOneSideAreTakenAndClashesAreMarked) {
  const struct {
    const char* name;
    std::string yours, generated;
    bool clean;
    std::string merged;
  } cases[] = {
      {"edits apart merge cleanly", "one\r\nTWO\r\nthree\r\nfour\r\nfive\r\n",
       "one\r\ntwo\r\nthree\r\nfour\r\nFIVE\r\n", true, "one\r\nTWO\r\nthree\r\nfour\r\nFIVE\r\n"},
      {"the same edit on both sides is no conflict", "one\r\nzwei\r\nthree\r\nfour\r\nfive\r\n",
       "one\r\nzwei\r\nthree\r\nfour\r\nfive\r\n", true,
       "one\r\nzwei\r\nthree\r\nfour\r\nfive\r\n"},
      {"one line changed two ways is marked, markers in CR LF",
       "one\r\nmine\r\nthree\r\nfour\r\nfive\r\n", "one\r\ntheirs\r\nthree\r\nfour\r\nfive\r\n",
       false,
       "one\r\n"
       "<<<<<<< main.agc (yours)\r\n"
       "mine\r\n"
       "=======\r\n"
       "theirs\r\n"
       ">>>>>>> main.agc (new generation)\r\n"
       "three\r\nfour\r\nfive\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MergeResult merge = MergeThreeWays(kBase, c.yours, c.generated, "main.agc");
    ASSERT_FALSE(merge.error.has_value()) << *merge.error;
    EXPECT_EQ(merge.clean, c.clean);
    EXPECT_EQ(merge.bytes, c.merged);
  }
}

TEST(TextMergeTest, ATextWithANulByteIsNotMerged) {
  const std::string yours = std::string("one\r\n") + '\0' + "\r\n";
  const MergeResult merge = MergeThreeWays(kBase, yours, kBase, "main.agc");
  ASSERT_TRUE(merge.error.has_value());
  EXPECT_NE(merge.error->find("NUL byte"), std::string::npos) << *merge.error;
}

TEST(TextMergeTest, ConflictMarkersLeftFromAnEarlierMergeAreFound) {
  const struct {
    const char* text;
    bool holds;
  } cases[] = {
      {"a\n<<<<<<< main.agc (yours)\nx\n=======\ny\n>>>>>>> main.agc (new)\nb\n", true},
      {"<<<<<<<\r\nx\r\n>>>>>>>\r\n", true},
      {"a\n>>>>>>> new\n<<<<<<< yours\n", false},  // closed before it is opened
      {"x = 1 <<<<<<< 2\n>>>>>>> y\n", false},     // not at a line's start
      {"<<<<<<<< eight\n>>>>>>>> eight\n", false},
      {"<<<<<<< yours\nno end\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsConflictMarkers(c.text), c.holds) << c.text;
}

}  // namespace
}  // namespace tablesmith
