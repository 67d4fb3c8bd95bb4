// tablesmith-cli play --json writes valid JSON whatever the program holds:
// Floats that are not finite and text that is not UTF-8.
#include <gtest/gtest.h>

#include "cli/InProcessCli.h"
#include "data/Json.h"
#include "model/Utf8.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

const JsonValue* Member(const JsonValue& object, const std::string& name) {
  for (const auto& [key, value] : object.members) {
    if (key == name) return &value;
  }
  return nullptr;
}

TEST(PlayJsonTest, NonFiniteFloatsAndBrokenUtf8StayValidJson) {
  test::TempDir dir;
  for (const auto& [name, type] :
       {std::pair{"id", "Integer"}, {"price", "Float"}, {"label", "String"}}) {
    ASSERT_EQ(test::RunCliInProcess(
                  dir, {"fields", "add", "--description", name, "--name", name, "--type", type})
                  .exit,
              0);
  }
  ASSERT_EQ(test::RunCliInProcess(dir, {"generate", "--output", "out"}).exit, 0);
  // Two records typed in: a price beyond the Float range, and "nan" with a
  // label that holds a byte that is not UTF-8 (the script's JSON reader keeps it).
  std::string script;
  for (const char* price : {"1e40", "nan"}) {
    script += std::string(script.empty() ? "[" : ",") +
              R"({"click_sprite": "list_insert_img_id"},
                 {"type_into": "form_price_edit_ID", "text": ")" +
              price +
              R"(", "after": 0},
                 {"type_into": "form_label_edit_ID", "text": "caf)" +
              "\xE9" + R"(!", "after": 0},
                 {"click_sprite": "form_okbtn_img_ID", "after": 2})";
  }
  test::WriteBytes(dir / "script.json", script + "]");
  const auto result = test::RunCliInProcess(
      dir, {"play", "out", "--script", "script.json", "--data-dir", "data", "--json", "r.json"});
  ASSERT_EQ(result.exit, 0) << result.err;

  const std::string json = test::ReadBytes(dir / "r.json");
  for (std::size_t at = 0; at < json.size();) {
    const std::size_t length = Utf8SequenceAt(json, at);
    ASSERT_NE(length, 0u) << "not UTF-8 at byte " << at;
    at += length;
  }
  const JsonValue parsed = ParseJson(json);  // strict: no NaN or Infinity tokens
  const JsonValue& records =
      *Member(*Member(Member(parsed, "snapshots")->items.back(), "data"), "records");
  ASSERT_GE(records.items.size(), 2u);
  const JsonValue& huge = records.items[records.items.size() - 2];
  const JsonValue& notANumber = records.items.back();
  EXPECT_EQ(Member(huge, "price")->kind, JsonValue::Kind::Null);
  EXPECT_EQ(Member(huge, "price.nonfinite")->text, "inf");
  EXPECT_EQ(Member(notANumber, "price")->kind, JsonValue::Kind::Null);
  EXPECT_EQ(Member(notANumber, "price.nonfinite")->text, "nan");
  EXPECT_EQ(Member(huge, "label")->text, "caf\xEF\xBF\xBD!");  // U+FFFD for the stray byte
}

}  // namespace
}  // namespace tablesmith
