#pragma once

#include <stdexcept>
#include <string>

namespace tablesmith::agk {

// Where a token, statement or error sits: the file's name as the project
// names it, the 1-based line and column.
struct SourcePlace {
  const std::string* file = nullptr;  // owned by the SourceSet; outlives every program
  int line = 0;
  int column = 0;

  std::string FileName() const { return file ? *file : std::string(); }
};

// A problem the front end found before anything runs. `lineText` is the
// source line it is on, quoted in the message.
struct CompileError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
  std::string lineText;

  // "main.agc:12:5: error: unknown command or function `Foo`" and the line.
  std::string Describe() const;
};

// A problem while the program runs; it stops the program as the engine does
// under SetErrorMode(2).
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(std::string file, int line, const std::string& message)
      : std::runtime_error(message), file_(std::move(file)), line_(line) {}
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  // "list_.inc:54: Sprite 7 does not exist"
  std::string Describe() const;

 private:
  std::string file_;
  int line_;
};

}  // namespace tablesmith::agk
