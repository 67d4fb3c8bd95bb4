#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace tablesmith {

struct PlayOptions {
  std::string folder;
  std::string script;
  std::string dataDir;
  std::string json;
  std::uint64_t frames = 0;
};

// The options of `play` on its subcommand.
void AddPlayOptions(CLI::App& play, PlayOptions& options);

// Plays the program of an output folder headless: compiles it, runs the
// script and writes the result as JSON (to --json, else standard output).
// Returns 0 when the script ran to its end, 1 when the program stopped on a
// runtime error, 2 for a folder that does not compile or a bad script.
int Play(const PlayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tablesmith
