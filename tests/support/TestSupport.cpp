/*
 * Provides the small helpers the tests share: a temporary folder removed with all its content,
 * whole-file reads and writes, CR LF line splitting, environment changes, a fixed clock and a
 * quick field builder.
 */
#include "support/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tablesmith::test {

TempDir::TempDir() {
  // A fresh folder of its own: create_directory says false when the name is
  // taken, by a test running at the same time or by one that left it behind.
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  do {
    // Two random numbers make a clash unlikely; the loop ends only once this process has created
    // the folder.
    path_ = base / ("tablesmith-test-" + std::to_string(random()) + std::to_string(random()));
  } while (!std::filesystem::create_directory(path_));
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights are added first so remove_all can enter and delete folders a test left read-only.
  // Errors are swallowed so the destructor never throws.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  // An existing file is truncated and replaced.
  out << bytes;
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\r\nb" gives a and b, and a final CR LF adds no empty line. A lone LF stays inside its line.
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  ::_putenv_s(name, value ? value : "");  // an empty value removes the variable
#else
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
#endif
}

std::tm FixedClock() {
  // A fixed time keeps the generated header equal to the golden text. tm_year counts from 1900 and
  // tm_mon from zero, as std::tm defines.
  std::tm time{};
  time.tm_year = 2020 - 1900;
  time.tm_mon = 2;
  time.tm_mday = 5;
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 3;
  return time;
}

FieldDefinition F(std::string name, std::string type, std::string description) {
  FieldDefinition field;
  field.FIELDNAME = std::move(name);
  field.FIELDTYPE = std::move(type);
  // field.FIELDNAME is used because name has already been moved. An empty description falls back
  // to the field name.
  field.FIELD_DESCRPTION = description.empty() ? field.FIELDNAME : std::move(description);
  return field;
}

}  // namespace tablesmith::test
