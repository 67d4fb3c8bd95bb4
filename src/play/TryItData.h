#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/FieldDefinition.h"

namespace tablesmith {

// The folder a program plays in as AGK's write folder between tries (the
// wizard's <project>/.tablesmith-tryit, `play --data-dir`), for its whole
// life: made when missing, never a link, its data file kept readable across
// field changes, reset. The folder notes the fields its data file was
// written with, so that a change of fields converts the records (as
// `records migrate` does, the old file kept as .bak) instead of letting the
// program read them with the wrong layout.

// Makes the folder when missing. Returns the reason when it is a link or
// not a folder, or cannot be made.
std::optional<std::string> MakePlayDataFolder(const std::filesystem::path& folder);

// Removes the folder and all it holds; a link there is refused, never
// followed. Returns the reason on failure.
std::optional<std::string> ResetPlayDataFolder(const std::filesystem::path& folder);

// What the folder's data file is to a program of `fields`.
struct PlayDataState {
  enum class Kind {
    Fits,       // none yet, or it has the fields' layout: the program may start
    Converted,  // it was converted to the fields; `report` says how
    Refused,    // a value does not convert without loss; `report` lists them
    Unreadable  // it cannot be read with the fields nor with the noted ones
  };
  Kind kind = Kind::Fits;
  std::string report;
};

// Brings the data file `tableName` of the folder to `fields` before a
// program of those fields starts: converts it when the folder notes other
// fields (with `lossy`, values that do not convert become their nearest),
// and notes `fields` once the file fits them. Nothing is written when the
// state is Refused or Unreadable.
PlayDataState PreparePlayData(const std::filesystem::path& folder, const std::string& tableName,
                              const FieldList& fields, bool lossy = false);

}  // namespace tablesmith
