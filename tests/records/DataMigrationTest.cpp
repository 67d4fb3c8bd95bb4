/*
 * Checks MigrateRecords, which turns a data file written for one field list into a data file for
 * another. Each old file is built by reading CSV text with ReadRecordsCsv and passing the table to
 * WriteDataFile. The file is then migrated, and the new bytes are read back by the program
 * generated for the new fields, so a case passes only if that program sees the expected values.
 * Fields are matched by name regardless of case, and added fields take defaults. A value that does
 * not convert is refused unless the lossy option is set. The result also lists losses and field
 * changes.
 */
#include <gtest/gtest.h>

#include "data/DataFile.h"
#include "data/DataMigration.h"
#include "data/RecordsCsv.h"
#include "support/ProgramDataReader.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::F;
using Rows = std::vector<std::vector<std::string>>;

// The five fields that every old file in these tests is written for; the header that OldFile
// prepends names them in this order.
const FieldList kOldFields = {F("id", "Integer"), F("name", "String"), F("level", "String"),
                              F("price", "Float"), F("count", "Integer")};

std::string OldFile(const std::string& rows) {
  return WriteDataFile(ReadRecordsCsv("id,name,level,price,count\n" + rows, kOldFields));
}

// The records as the program generated for `fields` reads them.
Rows ReadByProgram(const FieldList& fields, const std::string& bytes) {
  // The bytes are read through the generated reading code, not through MigrateRecords' own view,
  // so each check covers what the program will actually load.
  return test::ReadAsTheProgram(test::ReadGeneratedCode(fields), bytes);
}

TEST(DataMigrationTest, KeptFieldsKeepTheirValuesConvertedToTheNewTypes) {
  // Bob's count, 16777216, is 2^24: up to this value every whole number has an exact Float, so the
  // Integer to Float case below loses nothing.
  const std::string old = OldFile("5,Ann,12,3,7\n9,Bob,-4,2.5,16777216\n");
  // In the expected rows the first field reads 1 and 2 although the old ids were 5 and 9, and a
  // field without a type holds no value, so the second case's rows have three values for four
  // fields.
  const struct {
    const char* name;
    FieldList fields;
    Rows expected;
  } cases[] = {
      {"names in other case, one added, two removed, numbers renumbered",
       {F("ID", "Integer"), F("NAME", "String"), F("bonus", "Integer"), F("Level", "String")},
       {{"1", "Ann", "0", "12"}, {"2", "Bob", "0", "-4"}}},
      {"reordered, a field without type between",
       {F("id", "Integer"), F("price", "Float"), F("memo", ""), F("name", "String")},
       {{"1", "3", "Ann"}, {"2", "2.5", "Bob"}}},
      {"Integer to Float, exact up to 2^24",
       {F("id", "Integer"), F("count", "Float")},
       {{"1", "7"}, {"2", "16777216"}}},
      {"String to Integer when every text is a number",
       {F("id", "Integer"), F("level", "Integer")},
       {{"1", "12"}, {"2", "-4"}}},
      {"String to Float", {F("id", "Integer"), F("level", "Float")}, {{"1", "12"}, {"2", "-4"}}},
      {"any type to String as Str() writes it; first field String",
       {F("id", "String"), F("price", "String"), F("count", "String")},
       {{"1", "3.000000", "7"}, {"2", "2.500000", "16777216"}}},
  };
  for (const auto& c : cases) {
    const Migration migration = MigrateRecords(old, kOldFields, c.fields);
    EXPECT_EQ(ReadByProgram(c.fields, migration.bytes), c.expected) << c.name;
    // A conversion that is exact records no loss.
    EXPECT_TRUE(migration.losses.empty()) << c.name;
  }
  // Float to Integer when the values are whole numbers.
  const std::string whole = OldFile("1,a,x,3,1\n2,b,y,-2147483648,1\n");
  const FieldList priceAsInteger = {F("id", "Integer"), F("price", "Integer")};
  // -2147483648 is -2^31: as a power of two it is exact as a Float, and it is also the lowest
  // value an Integer holds, so it converts without loss.
  EXPECT_EQ(ReadByProgram(priceAsInteger, MigrateRecords(whole, kOldFields, priceAsInteger).bytes),
            (Rows{{"1", "3"}, {"2", "-2147483648"}}));
}

TEST(DataMigrationTest, AValueThatDoesNotConvertRefusesUnlessLossy) {
  // Each record holds one value that cannot convert: 16777217 (2^24 + 1) has no exact Float,
  // "high" is not a number, and "1.5" is not whole. The prices 2.5 and -2.5 are halves, so each
  // case below fails on different records.
  const std::string old = OldFile("1,Ann,12,3,16777217\n2,Bob,high,2.5,1\n3,Cy,1.5,-2.5,2\n");
  // With --lossy each value that does not convert exactly becomes its nearest
  // value (halves away from zero); only a text that is no number becomes 0.
  const struct {
    // refusals are the texts the refusal message must contain, and the same texts in the same
    // order found one per loss; lossy is the rows read back with the option set, e.g. "1.5" to 2,
    // 2.5 to 3, -2.5 to -3 and 16777217 to 16777216; written is what each loss says was written.
    FieldList fields;
    std::vector<std::string> refusals;
    Rows lossy;
    std::vector<std::string> written;
  } cases[] = {
      {{F("id", "Integer"), F("level", "Integer")},
       {"record 2 of 3, field level (String -> Integer): \"high\" is not a whole number",
        "record 3 of 3, field level (String -> Integer): \"1.5\" is not a whole number"},
       {{"1", "12"}, {"2", "0"}, {"3", "2"}},
       {"; 0 written", "; 2 written"}},
      {{F("id", "Integer"), F("price", "Integer")},
       {"record 2 of 3, field price (Float -> Integer): the Float 2.5 is not a whole number",
        "record 3 of 3, field price (Float -> Integer): the Float -2.5 is not a whole number"},
       {{"1", "3"}, {"2", "3"}, {"3", "-3"}},
       {"; 3 written", "; -3 written"}},
      {{F("id", "Integer"), F("count", "Float")},
       {"record 1 of 3, field count (Integer -> Float): the Integer 16777217 has no exact Float"},
       {{"1", "16777216"}, {"2", "1"}, {"3", "2"}},
       {"; 16777216 written"}},
  };
  for (const auto& c : cases) {
    try {
      // Without the option the migration must throw, and the catch checks that the single message
      // names every bad value, not only the first.
      MigrateRecords(old, kOldFields, c.fields);
      ADD_FAILURE() << "accepted: " << c.refusals.front();
    } catch (const ConversionRefused& error) {
      for (const std::string& refusal : c.refusals) {
        EXPECT_NE(std::string(error.what()).find(refusal), std::string::npos) << error.what();
      }
    }
    // With lossy set, the same migration succeeds and each refused conversion becomes one entry in
    // losses.
    const Migration lossy =
        MigrateRecords(old, kOldFields, c.fields, {.lossy = true, .defaults = {}});
    EXPECT_EQ(ReadByProgram(c.fields, lossy.bytes), c.lossy);
    // ASSERT rather than EXPECT, because the loop below indexes losses by the positions of the
    // refusals.
    ASSERT_EQ(lossy.losses.size(), c.refusals.size());
    for (std::size_t i = 0; i < c.refusals.size(); ++i) {
      EXPECT_NE(lossy.losses[i].find(c.refusals[i]), std::string::npos) << lossy.losses[i];
      EXPECT_NE(lossy.losses[i].find(c.written[i]), std::string::npos) << lossy.losses[i];
    }
  }
}

TEST(DataMigrationTest, AddedFieldsTakeTheirDefaults) {
  const std::string old = OldFile("1,Ann,12,3,7\n");
  const FieldList fields = {F("id", "Integer"), F("Bonus", "Integer"), F("title", "String"),
                            F("rate", "Float")};
  // Default keys match added fields regardless of case ("bonus" for Bonus, "TITLE" for title), and
  // each default text is converted to its field's type.
  const Migration migration = MigrateRecords(
      old, kOldFields, fields, {.defaults = {{"bonus", "5"}, {"TITLE", "Sir"}, {"rate", "0.5"}}});
  EXPECT_EQ(ReadByProgram(fields, migration.bytes), (Rows{{"1", "5", "Sir", "0.5"}}));

  // The refused defaults are: name, which is kept from the old list; nothing, which names no
  // field; and "many", which cannot become an Integer. The first message lists the added fields in
  // the new list's order.
  const struct {
    std::pair<std::string, std::string> def;
    std::string expected;
  } refused[] = {
      {{"name", "x"}, "only an added field takes a default (added: Bonus, title, rate)"},
      {{"nothing", "x"}, "only an added field takes a default"},
      {{"bonus", "many"}, "the default for Bonus (Integer): \"many\" is not a whole number"},
  };
  for (const auto& c : refused) {
    try {
      // Each default is tried alone, so the message checked comes from that default.
      MigrateRecords(old, kOldFields, fields, {.defaults = {c.def}});
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

TEST(DataMigrationTest, ChangesAreListedAndUnusableInputRefused) {
  const std::string old = OldFile("1,Ann,12,3,7\n");
  const FieldList fields = {F("price", "Float"), F("id", "Integer"), F("NAME", "String"),
                            F("level", "Integer"), F("bonus", "Integer")};
  std::vector<std::string> described;
  for (const FieldChange& change : MigrateRecords(old, kOldFields, fields).changes) {
    described.push_back(DescribeFieldChange(change));
  }
  // price moved from old field 4 to new field 1, level kept its place but changed type, bonus was
  // added as field 5, and count, old field 5, was removed. id and name each shift one place but
  // are not listed as moved. NAME differs from name only in case and draws no change.
  EXPECT_EQ(described,
            (std::vector<std::string>{
                "field 1 `price` moved (was field 4)", "field 4 `level` String -> Integer",
                "field 5 `bonus` (Integer) added", "field 5 `count` (Integer) removed"}));
  // An identical list yields no changes.
  EXPECT_TRUE(FieldChangesBetween(kOldFields, kOldFields).empty());

  // These inputs are refused: two new names equal apart from case; a new list whose only field has
  // no type; and five-field bytes read as if written for the one-field list, which leaves bytes
  // after record 1.
  const struct {
    std::string bytes;
    FieldList oldFields;
    FieldList newFields;
    std::string expected;
  } refused[] = {
      {old, kOldFields, {F("id", "Integer"), F("ID", "String")}, "are both named \"ID\""},
      {old, kOldFields, {F("memo", "")}, "the new field list has no field of type"},
      {old, {F("id", "Integer")}, kOldFields, "bytes follow record 1"},
  };
  for (const auto& c : refused) {
    try {
      MigrateRecords(c.bytes, c.oldFields, c.newFields);
      ADD_FAILURE() << "accepted: " << c.expected;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace tablesmith
