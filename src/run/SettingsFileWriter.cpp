#include "run/SettingsFileWriter.h"

#include "disk/AtomicFile.h"
#include "disk/FileBytes.h"
#include "model/PathText.h"
#include "model/SettingsFile.h"

namespace tablesmith {

std::optional<std::string> WriteSettingsFile(const std::filesystem::path& file,
                                             const ProjectSettings& settings,
                                             const ProjectFileEntries& entries) {
  AtomicFile out(file);
  if (auto error = out.Open()) return error;
  out.Write(FormatSettingsFile(settings, entries));
  return out.Commit();
}

std::optional<std::string> UpdateSettingsFile(const std::filesystem::path& file,
                                              const std::vector<SettingsChange>& changes) {
  const std::string name = PathToUtf8(file);
  const FileContent current = ReadFileIfPresent(file);
  if (current.error) return "cannot read the settings file " + name + ": " + *current.error;
  const std::string edited = EditSettingsText(current.bytes.value_or(""), changes);
  if (edited == current.bytes.value_or("")) return std::nullopt;  // nothing to change
  AtomicFile out(file);
  auto error = out.Open();
  if (!error) {
    out.Write(edited);
    error = out.Commit();
  }
  if (error) return "cannot write the settings file " + name + ": " + *error;
  return std::nullopt;
}

}  // namespace tablesmith
