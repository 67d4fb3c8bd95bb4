#include "model/FieldStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "model/FieldOptions.h"

namespace tablesmith {
namespace {

// The field options live in a table of their own beside dbfields: one row per
// definition that sets an option, keyed by its ID, one INTEGER column per
// option that is NULL while the option is off. dbfields keeps the four
// columns that other programs and earlier versions write, and a definition
// without a row there has every option off.
constexpr const char* kOptionsTable = "dbfield_options";

std::string CreateOptionsTable() {
  std::string columns;
  for (const FieldOptionInfo& option : kFieldOptions) {
    columns += ", " + std::string(option.name) + " INTEGER";
  }
  return "CREATE TABLE " + std::string(kOptionsTable) + " (ID INTEGER PRIMARY KEY" + columns + ")";
}

void RemoveOptions(SQLite::Database& db, std::int32_t id) {
  SQLite::Statement remove(db, "DELETE FROM " + std::string(kOptionsTable) + " WHERE ID = ?");
  remove.bind(1, id);
  remove.exec();
}

// Replaces the options row of definition `id` by the field's options; a
// field without options has none.
void WriteOptions(SQLite::Database& db, std::int32_t id, const FieldDefinition& field) {
  RemoveOptions(db, id);
  if (!HasOptions(field)) return;
  std::string columns, values;
  for (const FieldOptionInfo& option : kFieldOptions) {
    columns += ", " + std::string(option.name);
    values += ", ?";
  }
  SQLite::Statement insert(db, "INSERT INTO " + std::string(kOptionsTable) + " (ID" + columns +
                                   ") VALUES (?" + values + ")");
  insert.bind(1, id);
  int parameter = 2;
  for (const FieldOptionInfo& option : kFieldOptions) {
    if (const std::optional<std::int32_t> value = field.*option.member) {
      insert.bind(parameter++, *value);
    } else {
      insert.bind(parameter++);
    }
  }
  insert.exec();
}

constexpr const char* kInsertDefinition =
    "INSERT INTO dbfields (ID, FIELD_DESCRPTION, FIELDNAME, FIELDTYPE) VALUES (?, ?, ?, ?)";

// Stores one definition under `id` with the prepared kInsertDefinition
// statement, which is then ready for the next row, and its options.
void InsertDefinition(SQLite::Database& db, SQLite::Statement& insert, std::int32_t id,
                      const FieldDefinition& field) {
  insert.bind(1, id);
  insert.bind(2, field.FIELD_DESCRPTION);
  insert.bind(3, field.FIELDNAME);
  insert.bind(4, field.FIELDTYPE);
  insert.exec();
  insert.reset();
  WriteOptions(db, id, field);
}

using Kind = FieldStoreError::Kind;

constexpr const char* kCreateTable =
    "CREATE TABLE dbfields ("
    " ID INTEGER PRIMARY KEY,"
    " FIELD_DESCRPTION TEXT NOT NULL DEFAULT '',"
    " FIELDNAME TEXT NOT NULL DEFAULT '',"
    " FIELDTYPE TEXT NOT NULL DEFAULT '')";

// SQLite takes file names in UTF-8 on every system.
std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

enum class FileState { Missing, Empty, Sqlite, Foreign };

// A non-empty file must start with SQLite's header to be a store at all;
// anything else is refused before SQLite sees it.
FileState InspectFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) return FileState::Missing;
  std::ifstream in(file, std::ios::binary);
  if (!in) return FileState::Sqlite;  // unreadable: SQLite reports it
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return FileState::Empty;
  const bool sqlite = in.gcount() == 16 &&
                      std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
  return sqlite ? FileState::Sqlite : FileState::Foreign;
}

// The kind of failure an exception of SQLite stands for.
Kind KindOf(const std::exception& error) {
  const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error);
  if (!sqlite) return Kind::Failed;
  switch (sqlite->getErrorCode() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Kind::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return Kind::Damaged;
    default:
      return Kind::Failed;
  }
}

FieldDefinition ReadRow(SQLite::Statement& query) {
  FieldDefinition field;
  field.ID = query.getColumn(0).getInt();
  field.FIELD_DESCRPTION = query.getColumn(1).getString();
  field.FIELDNAME = query.getColumn(2).getString();
  field.FIELDTYPE = query.getColumn(3).getString();
  int column = 4;
  for (const FieldOptionInfo& option : kFieldOptions) {
    const SQLite::Column value = query.getColumn(column++);
    if (!value.isNull()) field.*option.member = value.getInt();
  }
  return field;
}

// The columns of `wanted` that the table lacks, as "ID, FIELDTYPE"; nothing
// when there is no such table at all. Column names are compared without
// case, as SQLite does. One statement, so that opening a store busy with
// other writers waits for its lock no more often.
std::optional<std::string> MissingColumns(SQLite::Database& db, const std::string& tableName,
                                          std::vector<std::string> wanted) {
  SQLite::Statement columns(db, "PRAGMA table_info(" + tableName + ")");
  bool table = false;
  while (columns.executeStep()) {
    table = true;
    const std::string name = columns.getColumn(1).getString();
    std::erase_if(wanted, [&name](const std::string& column) {
      return sqlite3_stricmp(column.c_str(), name.c_str()) == 0;
    });
  }
  if (!table) return std::nullopt;
  std::string missing;
  for (const std::string& column : wanted) missing += (missing.empty() ? "" : ", ") + column;
  return missing;
}

int TableCount(SQLite::Database& db) {
  return db.execAndGet("SELECT count(*) FROM sqlite_master WHERE type='table'").getInt();
}

int LayoutVersion(SQLite::Database& db) { return db.execAndGet("PRAGMA user_version").getInt(); }

// A write transaction: it takes the write lock when it begins (waiting for
// other writers up to the busy timeout), so it never has to upgrade a read
// lock half-way, which SQLite refuses at once when another process writes.
class WriteTransaction {
 public:
  explicit WriteTransaction(const std::unique_ptr<SQLite::Database>& db)
      : transaction_(Writable(db), SQLite::TransactionBehavior::IMMEDIATE) {}
  void Commit() { transaction_.commit(); }

 private:
  static SQLite::Database& Writable(const std::unique_ptr<SQLite::Database>& db) {
    if (!db) throw std::logic_error("the store was opened for reading only");
    return *db;
  }
  SQLite::Transaction transaction_;
};

}  // namespace

FieldStore::FieldStore(const std::filesystem::path& file, Access access) : path_(file) {
  const std::string where = "Field store " + Utf8Path(path_);
  const FileState state = InspectFile(file);
  if (state == FileState::Foreign) {
    throw FieldStoreError(Kind::NotAStore,
                          where +
                              " is not a field store (not a SQLite file); it was left "
                              "untouched. Name another store file.");
  }
  if (access == Access::ReadOnly && (state == FileState::Missing || state == FileState::Empty)) {
    return;  // an empty store; the file is not created
  }
  try {
    const int flags = access == Access::ReadOnly ? SQLite::OPEN_READONLY
                                                 : SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
    db_ = std::make_unique<SQLite::Database>(Utf8Path(path_), flags);
    db_->setBusyTimeout(kBusyTimeoutMs);
    if (access == Access::ReadOnly) {
      CheckLayoutForReading();
    } else {
      PrepareLayout();
    }
  } catch (const FieldStoreError&) {
    throw;
  } catch (const std::exception& error) {
    Fail("cannot be opened", error);
  }
}

FieldStore::~FieldStore() = default;
FieldStore::FieldStore(FieldStore&&) noexcept = default;
FieldStore& FieldStore::operator=(FieldStore&&) noexcept = default;

void FieldStore::Fail(const std::string& what, const std::exception& error) const {
  if (const auto* own = dynamic_cast<const FieldStoreError*>(&error)) throw *own;
  const Kind kind = KindOf(error);
  std::string advice;
  if (kind == Kind::Busy) advice = " Another program is using the store; try again later.";
  if (kind == Kind::Damaged) advice = " The file is damaged; it was left untouched.";
  throw FieldStoreError(
      kind, "Field store " + Utf8Path(path_) + " " + what + ": " + error.what() + advice);
}

// Refuses to write into a store whose pages fail SQLite's quick check: a
// write could spread the damage or lose what can still be read.
void FieldStore::RefuseDamagedStore() const {
  SQLite::Statement check(*db_, "PRAGMA quick_check(1)");
  std::string result = "no answer";
  if (check.executeStep()) result = check.getColumn(0).getString();
  if (result != "ok") {
    throw FieldStoreError(Kind::Damaged, "Field store " + Utf8Path(path_) + " is damaged (" +
                                             result.substr(0, 200) +
                                             "); it was left untouched. Restore it from a "
                                             "copy or name another store file.");
  }
}

// A store of another program's making may carry the field table's name but
// not its columns: it is refused as no field store, naming what is missing,
// rather than failing later on the first query.
void FieldStore::RequireFieldTable(int layout) const {
  const std::string where = "Field store " + Utf8Path(path_);
  std::vector<std::string> wanted = {"ID", "FIELD_DESCRPTION", "FIELDNAME"};
  if (layout >= 2) wanted.push_back("FIELDTYPE");
  const std::optional<std::string> missing = MissingColumns(*db_, "dbfields", wanted);
  if (!missing) {
    throw FieldStoreError(Kind::NotAStore, where + " has no field table; it was left untouched.");
  }
  if (!missing->empty()) {
    throw FieldStoreError(Kind::NotAStore,
                          where + " is not a field store: its table dbfields has no column " +
                              *missing + "; it was left untouched. Name another store file.");
  }
  if (layout < 3) return;
  std::vector<std::string> options = {"ID"};
  for (const FieldOptionInfo& option : kFieldOptions) options.emplace_back(option.name);
  const std::optional<std::string> missingOption = MissingColumns(*db_, kOptionsTable, options);
  if (!missingOption || !missingOption->empty()) {
    throw FieldStoreError(Kind::NotAStore,
                          where + " is not a field store of this version: its table " +
                              kOptionsTable + " " +
                              (missingOption ? "has no column " + *missingOption : "is missing") +
                              "; it was left untouched. Name another store file.");
  }
}

// Layout 1 had no FIELDTYPE column and numbered with AUTOINCREMENT, which
// never gives a freed ID again. Layout 2 had no options table. Layout 3 is
// the current one.
void FieldStore::PrepareLayout() {
  const std::string where = "Field store " + Utf8Path(path_);
  if (LayoutVersion(*db_) == kLayoutVersion) {
    RequireFieldTable(kLayoutVersion);
    return;
  }
  // Another process may be preparing the same store: decide under the write lock.
  WriteTransaction transaction(db_);
  const int version = LayoutVersion(*db_);
  if (version > kLayoutVersion) {
    throw FieldStoreError(Kind::NotAStore,
                          where + " was written by a newer version of Tablesmith (layout " +
                              std::to_string(version) + "); it was left untouched.");
  }
  if (version == kLayoutVersion) return;  // prepared meanwhile
  if (version == 0) {
    if (TableCount(*db_) != 0) {
      throw FieldStoreError(Kind::NotAStore,
                            where +
                                " is a SQLite file of another program, not a field store; "
                                "it was left untouched. Name another store file.");
    }
    RefuseDamagedStore();
    db_->exec(kCreateTable);
    db_->exec(CreateOptionsTable());
    db_->exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
    transaction.Commit();
    return;
  }
  if (version == 2) {
    // The definitions stay as they are, every option off.
    RequireFieldTable(2);
    RefuseDamagedStore();
    db_->exec(CreateOptionsTable());
    db_->exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
    transaction.Commit();
    return;
  }
  if (version == 1) {
    RequireFieldTable(1);
    RefuseDamagedStore();
    db_->exec("ALTER TABLE dbfields RENAME TO dbfields_layout1");
    db_->exec(kCreateTable);
    db_->exec(
        "INSERT INTO dbfields (ID, FIELD_DESCRPTION, FIELDNAME, FIELDTYPE)"
        " SELECT ID, coalesce(FIELD_DESCRPTION, ''), coalesce(FIELDNAME, ''), ''"
        " FROM dbfields_layout1 ORDER BY ID");
    db_->exec("DROP TABLE dbfields_layout1");
    db_->exec(CreateOptionsTable());
    db_->exec("PRAGMA user_version = " + std::to_string(kLayoutVersion));
    transaction.Commit();
    return;
  }
  throw FieldStoreError(Kind::NotAStore, where + " has an unknown layout " +
                                             std::to_string(version) + "; it was left untouched.");
}

// A read-only store is read as it is: the earlier layout is read without
// converting it, and a SQLite file without tables is an empty store.
void FieldStore::CheckLayoutForReading() {
  const std::string where = "Field store " + Utf8Path(path_);
  const int version = LayoutVersion(*db_);
  if (version == 0 && TableCount(*db_) == 0) {
    db_.reset();
    return;
  }
  if (version == 0 || version > kLayoutVersion) {
    throw FieldStoreError(Kind::NotAStore,
                          where + " is not a field store of this version of Tablesmith (layout " +
                              std::to_string(version) + "); it was left untouched.");
  }
  RequireFieldTable(version);
  readLayout_ = version;
}

// The definitions with their options, as rows for ReadRow; a store of an
// earlier layout read as it is has every option off.
std::string FieldStore::SelectDefinitions() const {
  std::string options;
  for (const FieldOptionInfo& option : kFieldOptions) {
    options += readLayout_ < 3 ? ", NULL" : ", o." + std::string(option.name);
  }
  const std::string texts =
      readLayout_ == 1 ? "d.ID, coalesce(d.FIELD_DESCRPTION, ''), coalesce(d.FIELDNAME, ''), ''"
                       : "d.ID, d.FIELD_DESCRPTION, d.FIELDNAME, d.FIELDTYPE";
  const std::string join =
      readLayout_ < 3 ? std::string()
                      : " LEFT JOIN " + std::string(kOptionsTable) + " AS o ON o.ID = d.ID";
  return "SELECT " + texts + options + " FROM dbfields AS d" + join + " ";
}

FieldList FieldStore::All() const { return Page(0, std::numeric_limits<std::size_t>::max()); }

FieldList FieldStore::Page(std::size_t offset, std::size_t count) const {
  if (!db_) return {};
  try {
    SQLite::Statement query(*db_, SelectDefinitions() + "ORDER BY d.ID LIMIT ? OFFSET ?");
    const auto limit = count > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max())
                           ? std::int64_t{-1}
                           : static_cast<std::int64_t>(count);
    query.bind(1, limit);
    query.bind(2, static_cast<std::int64_t>(offset));
    FieldList fields;
    while (query.executeStep()) fields.push_back(ReadRow(query));
    return fields;
  } catch (const std::exception& error) {
    Fail("cannot be read", error);
  }
}

std::optional<FieldDefinition> FieldStore::Find(std::int32_t id) const {
  if (!db_) return std::nullopt;
  try {
    SQLite::Statement query(*db_, SelectDefinitions() + "WHERE d.ID = ?");
    query.bind(1, id);
    if (query.executeStep()) return ReadRow(query);
    return std::nullopt;
  } catch (const std::exception& error) {
    Fail("cannot be read", error);
  }
}

std::int32_t FieldStore::Insert(const FieldDefinition& field) {
  try {
    WriteTransaction transaction(db_);
    RefuseDamagedStore();
    const std::int64_t highest =
        db_->execAndGet("SELECT coalesce(max(ID), 0) FROM dbfields").getInt64();
    if (highest >= std::numeric_limits<std::int32_t>::max()) {
      throw std::runtime_error("the highest ID is taken; no further definition can be numbered");
    }
    const auto id = static_cast<std::int32_t>(highest + 1);
    SQLite::Statement insert(*db_, kInsertDefinition);
    InsertDefinition(*db_, insert, id, field);
    transaction.Commit();
    return id;
  } catch (const std::exception& error) {
    Fail("cannot store the new definition", error);
  }
}

std::vector<std::int32_t> FieldStore::InsertAll(const FieldList& fields, bool replaceAll) {
  try {
    WriteTransaction transaction(db_);
    RefuseDamagedStore();
    if (replaceAll) {
      db_->exec("DELETE FROM dbfields");
      db_->exec("DELETE FROM " + std::string(kOptionsTable));
    }
    std::int64_t highest = db_->execAndGet("SELECT coalesce(max(ID), 0) FROM dbfields").getInt64();
    if (highest + static_cast<std::int64_t>(fields.size()) >
        std::numeric_limits<std::int32_t>::max()) {
      throw std::runtime_error("the IDs up to the highest are taken; " +
                               std::to_string(fields.size()) + " definitions cannot be numbered");
    }
    SQLite::Statement insert(*db_, kInsertDefinition);
    std::vector<std::int32_t> ids;
    for (const FieldDefinition& field : fields) {
      const auto id = static_cast<std::int32_t>(++highest);
      InsertDefinition(*db_, insert, id, field);
      ids.push_back(id);
    }
    transaction.Commit();
    return ids;
  } catch (const std::exception& error) {
    Fail("cannot store the imported definitions", error);
  }
}

bool FieldStore::Change(const FieldDefinition& field) {
  try {
    WriteTransaction transaction(db_);
    RefuseDamagedStore();
    SQLite::Statement update(*db_,
                             "UPDATE dbfields SET FIELD_DESCRPTION = ?, FIELDNAME = ?, "
                             "FIELDTYPE = ? WHERE ID = ?");
    update.bind(1, field.FIELD_DESCRPTION);
    update.bind(2, field.FIELDNAME);
    update.bind(3, field.FIELDTYPE);
    update.bind(4, field.ID);
    const bool changed = update.exec() > 0;
    if (changed) WriteOptions(*db_, field.ID, field);
    transaction.Commit();
    return changed;
  } catch (const std::exception& error) {
    Fail("cannot change definition " + std::to_string(field.ID), error);
  }
}

bool FieldStore::Delete(std::int32_t id) {
  try {
    WriteTransaction transaction(db_);
    RefuseDamagedStore();
    SQLite::Statement remove(*db_, "DELETE FROM dbfields WHERE ID = ?");
    remove.bind(1, id);
    const bool removed = remove.exec() > 0;
    RemoveOptions(*db_, id);
    transaction.Commit();
    return removed;
  } catch (const std::exception& error) {
    Fail("cannot delete definition " + std::to_string(id), error);
  }
}

std::size_t FieldStore::DeleteAll(const std::vector<std::int32_t>& ids) {
  try {
    WriteTransaction transaction(db_);
    RefuseDamagedStore();
    SQLite::Statement remove(*db_, "DELETE FROM dbfields WHERE ID = ?");
    std::size_t removed = 0;
    for (const std::int32_t id : ids) {
      remove.bind(1, id);
      removed += static_cast<std::size_t>(remove.exec());
      remove.reset();
      RemoveOptions(*db_, id);
    }
    transaction.Commit();
    return removed;
  } catch (const std::exception& error) {
    Fail("cannot delete " + std::to_string(ids.size()) + " definitions", error);
  }
}

}  // namespace tablesmith
