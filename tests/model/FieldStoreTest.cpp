/*
 * Tests the SQLite-backed field store. A new definition gets one plus the highest ID, and every
 * field's text comes back exactly after a reopen. Layout 1 and layout 2 files are converted to the
 * current layout on a read-write open, while a read-only open reads them unchanged. Per-field
 * options are kept in a separate dbfield_options table. Files that are not a field store are
 * refused with an error naming the file, and their bytes stay the same.
 */
#include "model/FieldStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::F;

// Collects the IDs in the order All returns them.
std::vector<std::int32_t> Ids(const FieldList& fields) {
  std::vector<std::int32_t> ids;
  for (const auto& field : fields) ids.push_back(field.ID);
  return ids;
}

TEST(FieldStoreTest, NumbersAsOnePlusHighestAndGivesFreedHighestIdAgain) {
  test::TempDir dir;
  FieldStore store(dir / "DBFIELDS.sqlite");
  EXPECT_TRUE(store.All().empty());
  // IDs are traced: 1, 2, 3. After deleting 3 the highest is 2, so d gets 3 again. After deleting
  // 2 the highest is 3, so e gets 4 and the gap at 2 is not refilled.
  EXPECT_EQ(store.Insert(F("a", "String")), 1);
  EXPECT_EQ(store.Insert(F("b", "Integer")), 2);
  EXPECT_EQ(store.Insert(F("c", "Float")), 3);
  ASSERT_TRUE(store.Delete(3));
  EXPECT_EQ(store.Insert(F("d", "")), 3);
  ASSERT_TRUE(store.Delete(2));
  EXPECT_EQ(store.Insert(F("e", "String")), 4);
  EXPECT_EQ(Ids(store.All()), (std::vector<std::int32_t>{1, 3, 4}));
  EXPECT_EQ(store.All().back().FIELDNAME, "e");
  // Deleting an ID that is gone and changing an unknown ID both return false instead of throwing.
  EXPECT_FALSE(store.Delete(2));
  EXPECT_FALSE(store.Change({99, "x", "y", "String"}));
}

TEST(FieldStoreTest, DefinitionsSurviveARestartUnchangedAndInOrder) {
  test::TempDir dir;
  // Blanks at both ends, empty strings, a type with trailing blanks and non-ASCII text must all
  // come back unchanged.
  const FieldList entered = {{1, "Number", "id", "Integer"},
                             {2, "  spaced  ", "First Name", "String  "},
                             {3, "", "", ""},
                             {4, "Größe ✓", "größe", "Float"}};
  {
    // The store is destroyed when this block ends, so the reopened store below sees only what
    // reached the file.
    FieldStore store(dir / "s.sqlite");
    for (const auto& field : entered) store.Insert(field);
    FieldDefinition changed = entered[0];
    changed.FIELD_DESCRPTION = "Record number";
    ASSERT_TRUE(store.Change(changed));
  }
  FieldStore reopened(dir / "s.sqlite");
  FieldList expected = entered;
  expected[0].FIELD_DESCRPTION = "Record number";
  EXPECT_EQ(reopened.All(), expected);
  // Page(1, 2) yields the second and third records, so here its arguments act as a skip of one and
  // a count of two.
  EXPECT_EQ(reopened.Page(1, 2), FieldList(expected.begin() + 1, expected.begin() + 3));
  EXPECT_EQ(reopened.All().size(), 4u);
  EXPECT_EQ(reopened.Find(4), expected[3]);
  // An ID that was never inserted gives a result that tests false.
  EXPECT_FALSE(reopened.Find(5));
}

TEST(FieldStoreTest, ConvertsTheEarlierLayoutKeepingEveryRecord) {
  test::TempDir dir;
  const auto file = dir / "old.sqlite";
  {
    // The earlier layout: no type column, AUTOINCREMENT numbering.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Layout 1 as another writer made it: no FIELDTYPE column and AUTOINCREMENT IDs.
    db.exec(
        "CREATE TABLE dbfields (ID INTEGER PRIMARY KEY AUTOINCREMENT, FIELD_DESCRPTION TEXT,"
        " FIELDNAME TEXT)");
    db.exec("INSERT INTO dbfields (FIELD_DESCRPTION, FIELDNAME) VALUES ('Number', 'id')");
    db.exec("INSERT INTO dbfields (FIELD_DESCRPTION, FIELDNAME) VALUES ('Name', 'name')");
    db.exec("INSERT INTO dbfields (FIELD_DESCRPTION, FIELDNAME) VALUES ('Gone', 'gone')");
    // ID 3 is removed before age is inserted, so AUTOINCREMENT gives age the ID 4, and the
    // conversion must keep that gap.
    db.exec("DELETE FROM dbfields WHERE ID = 3");
    db.exec("INSERT INTO dbfields (FIELD_DESCRPTION, FIELDNAME) VALUES (NULL, 'age')");
    db.exec("PRAGMA user_version = 1");
  }
  FieldStore store(file);
  // The NULL description comes back as an empty string, and every converted record gets an empty
  // type.
  EXPECT_EQ(store.All(),
            (FieldList{{1, "Number", "id", ""}, {2, "Name", "name", ""}, {4, "", "age", ""}}));
  ASSERT_TRUE(store.Delete(4));
  // After 4 is deleted the highest is 2, so the new definition gets 3, an ID that AUTOINCREMENT
  // would never have reused.
  EXPECT_EQ(store.Insert(F("x", "String")), 3) << "numbering is 1 + highest after conversion";
  SQLite::Database check(file.string());
  // The read-write open stamps the file with the current layout version.
  EXPECT_EQ(check.execAndGet("PRAGMA user_version").getInt(), FieldStore::kLayoutVersion);
}

// A store of layout 2 (before options) as that version wrote it.
void WriteLayout2Store(const std::filesystem::path& file) {
  SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(
      "CREATE TABLE dbfields (ID INTEGER PRIMARY KEY, FIELD_DESCRPTION TEXT NOT NULL DEFAULT '',"
      " FIELDNAME TEXT NOT NULL DEFAULT '', FIELDTYPE TEXT NOT NULL DEFAULT '')");
  db.exec(
      "INSERT INTO dbfields VALUES (1, 'Number', 'id', 'Integer'), (2, 'Price', 'price', "
      "'Float'), (5, '', 'note', '')");
  db.exec("PRAGMA user_version = 2");
}

TEST(FieldStoreTest, ALayout2StoreOpensWithEveryRecordAndEveryOptionOff) {
  const FieldList kept = {
      {1, "Number", "id", "Integer"}, {2, "Price", "price", "Float"}, {5, "", "note", ""}};
  test::TempDir dir;
  const auto file = dir / "layout2.sqlite";
  WriteLayout2Store(file);
  const std::string before = test::ReadBytes(file);
  // A read-only open reads layout 2 as it is; the byte comparison proves nothing was written.
  EXPECT_EQ(FieldStore(file, FieldStore::Access::ReadOnly).All(), kept);
  EXPECT_EQ(test::ReadBytes(file), before) << "reading converts nothing";

  FieldStore store(file);
  EXPECT_EQ(store.All(), kept);
  FieldDefinition price = kept[1];
  // DECIMALS is optional. Setting it stores an option, and std::nullopt further down clears it
  // again.
  price.DECIMALS = 2;
  ASSERT_TRUE(store.Change(price));
  // The highest ID is still 5, so the new definition gets 6.
  EXPECT_EQ(store.Insert(F("qty", "Integer")), 6);
  // A second store on the same file sees the change, so Change wrote it to disk.
  EXPECT_EQ(FieldStore(file).Find(2), price);
  price.DECIMALS = std::nullopt;
  ASSERT_TRUE(store.Change(price));
  EXPECT_EQ(store.Find(2), price) << "an option is cleared back to off";
  SQLite::Database check(file.string());
  EXPECT_EQ(check.execAndGet("PRAGMA user_version").getInt(), FieldStore::kLayoutVersion);
  // The options live beside dbfields, which keeps the four columns other programs write.
  EXPECT_EQ(check.execAndGet("SELECT count(*) FROM pragma_table_info('dbfields')").getInt(), 4);
  price.DECIMALS = 3;
  ASSERT_TRUE(store.Change(price));
  // After being set, cleared and set again, the definition has exactly one options row.
  EXPECT_EQ(check.execAndGet("SELECT count(*) FROM dbfield_options").getInt(), 1);
  ASSERT_TRUE(store.Delete(2));
  EXPECT_EQ(check.execAndGet("SELECT count(*) FROM dbfield_options").getInt(), 0)
      << "a deleted definition's options go with it";
}

TEST(FieldStoreTest, RefusesFilesThatAreNotAStoreAndLeavesThemUntouched) {
  test::TempDir dir;
  const auto text = dir / "notes.txt";
  test::WriteBytes(text, "this is not a database\n");

  const auto foreign = dir / "foreign.sqlite";
  {
    SQLite::Database db(foreign.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE customers (id INTEGER, name TEXT)");
  }
  const auto newer = dir / "newer.sqlite";
  {
    SQLite::Database db(newer.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("PRAGMA user_version = 99");
  }
  const auto damaged = dir / "damaged.sqlite";
  // Starts with the 16-byte SQLite header string and then holds 100 bytes of 0xff, so it looks
  // like a database but cannot be read as one.
  test::WriteBytes(damaged, std::string("SQLite format 3\0", 16) + std::string(100, '\xff'));

  // Each refused open must throw FieldStoreError, and the file's bytes must be the same as before
  // the attempt.
  for (const auto& file : {text, foreign, newer, damaged}) {
    const std::string before = test::ReadBytes(file);
    try {
      FieldStore store(file);
      ADD_FAILURE() << file << " was opened";
    } catch (const FieldStoreError& error) {
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(test::ReadBytes(file), before) << file << " was changed";
  }
}

// A table named dbfields is not enough: a store whose table lacks a column
// its layout needs is no field store, whichever way it is opened.
TEST(FieldStoreTest, RefusesAFieldTableWithoutItsColumnsNamingThem) {
  struct Case {
    int layout;
    const char* table;
    const char* mustSay;
  };
  // The layout number decides the required columns. Layout 1 needs no FIELDTYPE, layout 2 needs
  // it, and layout 3 also needs the dbfield_options table with a DECIMALS column. The error lists
  // every missing name in that order.
  const Case cases[] = {
      {2, "CREATE TABLE dbfields (name TEXT, kind TEXT)",
       "has no column ID, FIELD_DESCRPTION, FIELDNAME, FIELDTYPE"},
      {2, "CREATE TABLE dbfields (id INTEGER, field_descrption TEXT, fieldname TEXT)",
       "has no column FIELDTYPE"},
      {1, "CREATE TABLE dbfields (ID INTEGER, FIELDNAME TEXT)", "has no column FIELD_DESCRPTION"},
      {3,
       "CREATE TABLE dbfields (ID INTEGER PRIMARY KEY, FIELD_DESCRPTION TEXT, FIELDNAME TEXT, "
       "FIELDTYPE TEXT)",
       "its table dbfield_options is missing"},
      {3,
       "CREATE TABLE dbfields (ID INTEGER PRIMARY KEY, FIELD_DESCRPTION TEXT, FIELDNAME TEXT, "
       "FIELDTYPE TEXT); CREATE TABLE dbfield_options (ID INTEGER PRIMARY KEY)",
       "its table dbfield_options has no column DECIMALS"},
  };
  for (const Case& c : cases) {
    // Both access modes must refuse, so the column check runs before any conversion would.
    for (const auto access : {FieldStore::Access::ReadWrite, FieldStore::Access::ReadOnly}) {
      // A fresh directory for every attempt, so each open meets an untouched file.
      test::TempDir dir;
      const auto file = dir / "other.sqlite";
      {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(c.table);
        db.exec("PRAGMA user_version = " + std::to_string(c.layout));
      }
      const std::string before = test::ReadBytes(file);
      try {
        FieldStore store(file, access);
        ADD_FAILURE() << c.table << " was opened";
      } catch (const FieldStoreError& error) {
        // A table that is missing columns is reported as NotAStore, the same kind for both access
        // modes.
        EXPECT_EQ(error.kind(), FieldStoreError::Kind::NotAStore) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.mustSay), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
      }
      EXPECT_EQ(test::ReadBytes(file), before) << c.table;
    }
  }
  // Columns in other capitals are the same columns to SQLite, and so to the store.
  test::TempDir dir;
  const auto lower = dir / "lower.sqlite";
  {
    SQLite::Database db(lower.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE dbfields (id INTEGER PRIMARY KEY, field_descrption TEXT, fieldname TEXT, "
        "fieldtype TEXT); PRAGMA user_version = 2");
  }
  // Lower-case column names are accepted, and the store can insert and read through them.
  FieldStore store(lower);
  store.Insert(F("n", "String", "d"));
  EXPECT_EQ(store.All().size(), 1u);
}

TEST(FieldStoreTest, MissingFolderIsReportedWithThePath) {
  test::TempDir dir;
  // Two missing folders above the file, so the store cannot create the file.
  const auto file = dir / "no" / "such" / "store.sqlite";
  EXPECT_THROW(
      {
        try {
          FieldStore store(file);
        } catch (const FieldStoreError& error) {
          // The message is checked here and the error rethrown, so EXPECT_THROW still sees a
          // FieldStoreError.
          EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos);
          throw;
        }
      },
      FieldStoreError);
}

}  // namespace
}  // namespace tablesmith
