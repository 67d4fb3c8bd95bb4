#include "run/SettingsFileWriter.h"

#include "disk/AtomicFile.h"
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

}  // namespace tablesmith
