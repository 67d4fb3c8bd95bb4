/*
 * Runs an output folder's program headless for the `play` subcommand. Play first checks the
 * folder, parses the optional script and loads and compiles the project. It then picks a write
 * folder, either a fresh temporary one or the given --data-dir, whose saved data is first prepared
 * for this program's fields. agk::Player is driven through ScriptedPlay, and the result JSON is
 * built by hand. WriteResult sends that JSON, or a list of compile errors, to --json or standard
 * output. DataError and filesystem errors end in exit 2, and a runtime stop of the program ends in
 * exit 1.
 */
#include "cli/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

#include "agk/Player.h"
#include "data/DataError.h"
#include "data/Json.h"
#include "model/PathText.h"
#include "play/PlayScript.h"
#include "play/PlayableProject.h"
#include "play/ScriptedPlay.h"
#include "play/TryItData.h"

namespace tablesmith {
namespace {

constexpr int kExitDone = 0;
constexpr int kExitRuntimeError = 1;
constexpr int kExitUsage = 2;

// A new empty folder for AGK's write folder; removed when the run ends.
class TemporaryFolder {
 public:
  // Up to 100 random names are tried. create_directory returns false for a name that already
  // exists, so an existing folder is never taken over. The error_code overload keeps a failed
  // attempt from throwing.
  TemporaryFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ =
          std::filesystem::temp_directory_path() / ("tablesmith-play-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(path_, error)) return;
    }
    throw DataError("cannot make a temporary folder for the program's files");
  }
  // Uses the non-throwing overload so the destructor cannot throw. A folder that cannot be removed
  // is simply left behind.
  ~TemporaryFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string ReadText(const std::string& name) {
  // Binary mode reads the script's bytes unchanged.
  std::ifstream in(PathFromUtf8(name), std::ios::binary);
  if (!in) throw DataError("cannot read the script " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds a JSON array by hand, with a comma before every object but the first. Strings go through
// JsonString, and line and column numbers through std::to_string.
std::string CompileErrorsJson(const std::vector<agk::CompileError>& errors) {
  std::string json = "[";
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const agk::CompileError& error = errors[i];
    if (i > 0) json += ',';
    json += "{\"file\":" + JsonString(error.file) + ",\"line\":" + std::to_string(error.line) +
            ",\"column\":" + std::to_string(error.column) +
            ",\"message\":" + JsonString(error.message) +
            ",\"text\":" + JsonString(error.lineText) + "}";
  }
  return json + "]";
}

void WriteResult(const PlayOptions& options, const std::string& json, std::ostream& out) {
  if (options.json.empty()) {
    out << json << '\n';
    return;
  }
  // Truncates any earlier result file.
  std::ofstream file(PathFromUtf8(options.json), std::ios::binary | std::ios::trunc);
  file << json << '\n';
  // The stream state is checked after writing, so a failed open and a failed write both throw.
  if (!file) throw DataError("cannot write " + options.json);
}

}  // namespace

void AddPlayOptions(CLI::App& play, PlayOptions& options) {
  play.add_option("OUTPUTFOLDER", options.folder, "a folder generate wrote (edits included)")
      ->required();
  play.add_option("--script", options.script, "JSON list of actions")->type_name("FILE.json");
  play.add_option("--data-dir", options.dataDir,
                  "AGK's write folder (default: a new empty temporary folder)")
      ->type_name("DIR");
  play.add_option("--frames", options.frames, "run at least this many frames")->type_name("N");
  play.add_option("--json", options.json, "write the result here (default: standard output)")
      ->type_name("OUT.json");
}

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  try {
    const std::filesystem::path folder = PathFromUtf8(options.folder);
    if (!std::filesystem::is_directory(folder)) {
      throw DataError("the output folder " + options.folder + " does not exist");
    }
    std::vector<ScriptAction> actions;
    // The script is parsed before the project is loaded, so a bad script fails without compiling
    // anything. With no --script, the action list stays empty.
    if (!options.script.empty()) actions = ParseScript(ReadText(options.script));
    const PlayableProject project = LoadOutputFolder(folder);
    // Compile errors are described on `err` and also written as the JSON result, and the run ends
    // with exit 2 before any folder is chosen.
    if (!project.program->errors.empty()) {
      for (const agk::CompileError& error : project.program->errors) {
        err << error.Describe() << '\n';
      }
      WriteResult(options,
                  "{\"compile_errors\":" + CompileErrorsJson(project.program->errors) + "}", out);
      return kExitUsage;
    }
    // The temporary folder exists only when no --data-dir is given. It is declared before
    // `player`, so it is destroyed after the player when Play returns, and its destructor then
    // removes it.
    std::optional<TemporaryFolder> temporary;
    std::filesystem::path writeFolder;
    if (options.dataDir.empty()) {
      temporary.emplace();
      writeFolder = temporary->path();
    } else {
      // The data a program of other fields saved there is converted to this
      // program's fields, or refused; never read with the wrong layout.
      writeFolder = PathFromUtf8(options.dataDir);
      if (auto problem = MakePlayDataFolder(writeFolder)) throw DataError(*problem);
      // A project with no fields has no data layout to check, so the folder is used as it is.
      if (!project.fields.empty()) {
        const PlayDataState data = PreparePlayData(writeFolder, project.dataFile, project.fields);
        // A Converted report is printed and play goes on. Refused and Unreadable stop the run, and
        // any other kind goes on silently.
        if (data.kind == PlayDataState::Kind::Converted) err << data.report;
        if (data.kind == PlayDataState::Kind::Refused ||
            data.kind == PlayDataState::Kind::Unreadable) {
          throw DataError(data.report +
                          "\nNothing was played. Convert the data file with `records migrate FILE "
                          "--from-output " +
                          options.folder +
                          "` (with --lossy, or --from-list N), or give another "
                          "--data-dir.");
        }
      }
    }
    agk::Player player(project.program, project.readMedia, writeFolder);
    ScriptedPlay session(player, project);
    // A --frames of 0 still runs at least one frame.
    const std::uint64_t minFrames = options.frames > 0 ? options.frames : 1;
    session.Run(actions, minFrames);
    std::vector<Snapshot> snapshots = session.Snapshots();
    // A snapshot labelled "end" is added after the script's own snapshots, so the list is never
    // empty.
    snapshots.push_back(session.Take("end"));

    std::string json = "{\"frames\":" + std::to_string(player.Frames()) + ",\"state\":";
    switch (player.CurrentState()) {
      case agk::Player::State::Running:
        json += "\"running\"";
        break;
      case agk::Player::State::Ended:
        json += "\"ended\"";
        break;
      case agk::Player::State::Failed:
        json += "\"failed\"";
        break;
    }
    json += ",\"error\":";
    if (player.Error()) {
      json += "{\"file\":" + JsonString(player.Error()->File()) +
              ",\"line\":" + std::to_string(player.Error()->Line()) +
              ",\"message\":" + JsonString(player.Error()->what()) + "}";
    } else {
      json += "null";
    }
    json += ",\"snapshots\":[";
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
      if (i > 0) json += ',';
      json += snapshots[i].json;
    }
    json += "]}";
    // The result is written before the exit code is chosen, so a runtime stop still produces JSON.
    WriteResult(options, json, out);
    if (player.Error()) {
      err << "tablesmith-cli: the program stopped: " << player.Error()->Describe() << '\n';
      return kExitRuntimeError;
    }
    return kExitDone;
  } catch (const DataError& error) {
    err << "tablesmith-cli: " << error.what() << '\n';
    return kExitUsage;
  } catch (const std::filesystem::filesystem_error& error) {
    err << "tablesmith-cli: " << error.what() << '\n';
    return kExitUsage;
  }
}

}  // namespace tablesmith
