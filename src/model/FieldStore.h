#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "model/FieldDefinition.h"

namespace SQLite {
class Database;
}

namespace tablesmith {

// A failure of the field store; the message names the store file and the reason.
class FieldStoreError : public std::runtime_error {
 public:
  enum class Kind {
    NotAStore,  // the file is another program's file or a newer layout: name another file
    Damaged,    // the file's pages fail SQLite's check: nothing is written into it
    Busy,       // another program held the store longer than the wait allows
    Failed,     // any other failure of the file or of SQLite
  };
  FieldStoreError(Kind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The file name of the field store in the working folder.
inline constexpr const char* kDefaultStoreFile = "DBFIELDS.sqlite";

// The table's field definitions, kept in a SQLite file. A new definition gets
// ID 1 + the highest ID present (1 in an empty store), so the ID freed by
// deleting the highest definition is given again. Store order is ascending ID.
// Opening converts a store of an earlier layout in one transaction; a file
// that is not a field store is reported and never changed.
//
// Every change is one transaction that takes the write lock when it begins
// and waits for it while another process holds it, so concurrent writers
// queue instead of failing. Before changing anything a transaction checks the
// store's pages; a damaged store is reported and never written.
class FieldStore {
 public:
  static constexpr int kLayoutVersion = 3;
  // How long an operation waits for another process's lock on the store.
  static constexpr int kBusyTimeoutMs = 5000;

  enum class Access {
    ReadWrite,  // creates an empty store when the file is missing or empty
    ReadOnly,   // never creates or changes the file; a missing or empty file is an empty store
  };

  explicit FieldStore(const std::filesystem::path& file, Access access = Access::ReadWrite);
  ~FieldStore();
  FieldStore(FieldStore&&) noexcept;
  FieldStore& operator=(FieldStore&&) noexcept;

  const std::filesystem::path& path() const { return path_; }

  FieldList All() const;
  FieldList Page(std::size_t offset, std::size_t count) const;
  std::optional<FieldDefinition> Find(std::int32_t id) const;

  // Adds the definition (its ID is ignored) and returns the ID it was given.
  std::int32_t Insert(const FieldDefinition& field);
  // Adds the definitions in their order (their IDs are ignored) in one
  // transaction, first removing every definition when `replaceAll` is set.
  // Returns the IDs given. On failure the store is as it was.
  std::vector<std::int32_t> InsertAll(const FieldList& fields, bool replaceAll);
  // Rewrites the definition with the same ID; false when there is none.
  bool Change(const FieldDefinition& field);
  // Removes the definition; false when there is none.
  bool Delete(std::int32_t id);
  // Removes the definitions in one transaction and returns how many there
  // were; on failure none is removed.
  std::size_t DeleteAll(const std::vector<std::int32_t>& ids);

 private:
  [[noreturn]] void Fail(const std::string& what, const std::exception& error) const;
  void PrepareLayout();
  void CheckLayoutForReading();
  void RefuseDamagedStore() const;
  void RequireFieldTable(int layout) const;
  std::string SelectDefinitions() const;

  std::filesystem::path path_;
  std::unique_ptr<SQLite::Database> db_;  // null for a read-only store without a file
  int readLayout_ = kLayoutVersion;       // the layout of a store read as it is
};

}  // namespace tablesmith
