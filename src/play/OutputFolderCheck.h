#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tablesmith {

// Why the program in an output folder does not compile as its files are on
// disk, the user's edits included: one sentence per compile error, naming the
// file, line and column and quoting the line
// ("main.agc:12:3: unknown command ... (the line reads "Foo()")").
// Throws DataError when the folder holds no program.
std::vector<std::string> OutputFolderCompileErrors(const std::filesystem::path& folder);

// True when the folder holds a program to compile (its main.agc).
bool HoldsProgram(const std::filesystem::path& folder);

}  // namespace tablesmith
