#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tablesmith::agk {

// The text files of one AGK project, by the names the project and its
// includes use. Names are looked up without regard to case and with either
// slash, as the AGK compiler finds files on a case-insensitive system.
class SourceSet {
 public:
  void Add(std::string name, std::string text);

  // The stored name and text of a file, or nothing.
  const std::string* FindName(std::string_view name) const;
  const std::string* Text(std::string_view name) const;

  // The line (1-based) of a file, without its line ending; "" when absent.
  std::string Line(std::string_view name, int line) const;

  // The file the program starts in: main.agc.
  static constexpr std::string_view kMainFile = "main.agc";

  // Reads the text files of a project folder: main.agc, every file the
  // project file lists and, on demand, the files they include. Returns the
  // reason when the folder holds no main.agc.
  static std::optional<std::string> LoadFolder(const std::filesystem::path& folder,
                                               SourceSet& sources);

  // Reads one more file of the folder a set was loaded from (an include).
  bool LoadOnDemand(std::string_view name);

 private:
  static std::string Key(std::string_view name);
  struct File {
    std::string name;
    std::string text;
  };
  std::map<std::string, File> files_;
  std::optional<std::filesystem::path> folder_;
};

}  // namespace tablesmith::agk
