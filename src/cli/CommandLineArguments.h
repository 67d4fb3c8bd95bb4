#pragma once

#include <string>
#include <vector>

namespace tablesmith {

// The program's arguments as UTF-8 texts. On Windows the arguments that
// main() receives went through the system code page, which loses every
// character outside it; they are read again from the wide command line.
class CommandLineArguments {
 public:
  CommandLineArguments(int argc, char** argv);
  int count() const { return static_cast<int>(pointers_.size()); }
  const char* const* values() const { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<const char*> pointers_;
};

// Makes standard output and error carry the same bytes on every system. On
// Windows they are switched from text to binary mode (text mode would turn
// each line end into CR LF, and the final message's CR LF into CR CR LF) and
// the console is told to show UTF-8.
void PrepareStandardStreams();

}  // namespace tablesmith
