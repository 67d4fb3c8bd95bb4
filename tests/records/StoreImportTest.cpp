/*
 * Checks FieldStore's InsertAll, which adds definitions after the existing ones, or replaces them
 * all when its second argument is true, and returns the ID each added definition got. When the IDs
 * cannot all be given, the store must stay exactly as it was, so the insert acts as one
 * transaction.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <limits>

#include "model/FieldStore.h"
#include "support/TestSupport.h"

namespace tablesmith {
namespace {

using test::F;

TEST(StoreImportTest, DefinitionsAreAddedInOrderOrReplaceAllInOneTransaction) {
  test::TempDir dir;
  FieldStore store(dir / "DBFIELDS.sqlite");
  store.Insert(F("old", "String"));
  // The existing definition holds ID 1, so the appended ones take 2 and 3 in list order.
  EXPECT_EQ(store.InsertAll({F("a", "Integer"), F("b", "Float")}, false),
            (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(store.All().back().FIELDNAME, "b");
  // Replacing restarts the numbering at 1.
  EXPECT_EQ(store.InsertAll({F("c", "")}, true), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(store.All(), (FieldList{{1, "c", "c", ""}}));
}

TEST(StoreImportTest, AnImportThatCannotBeNumberedLeavesTheStoreAsItWas) {
  test::TempDir dir;
  {
    FieldStore store(dir / "DBFIELDS.sqlite");
    store.Insert(F("a", "String"));
    store.Insert(F("b", "String"));
  }
  // The highest ID leaves room for one more definition only.
  SQLite::Database(dir / "DBFIELDS.sqlite", SQLite::OPEN_READWRITE)
      .exec("UPDATE dbfields SET ID = " +
            std::to_string(std::numeric_limits<std::int32_t>::max() - 1) + " WHERE ID = 2");
  // The first store was closed at the brace before the direct SQLite update, and the highest ID is
  // now INT32_MAX - 1.
  FieldStore store(dir / "DBFIELDS.sqlite");
  const FieldList before = store.All();
  // Two new IDs would pass INT32_MAX, so the insert throws and neither c nor d is kept.
  EXPECT_THROW(store.InsertAll({F("c", "String"), F("d", "String")}, false), FieldStoreError);
  EXPECT_EQ(store.All(), before);
  // One definition still fits and gets INT32_MAX.
  EXPECT_EQ(store.InsertAll({F("c", "String")}, false).front(),
            std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace tablesmith
