// Files in AGK's write folder: reads look there first and then in the media
// folder; writes go to the write folder when the file is closed. Numbers are
// 4 bytes little-endian, strings end with a 0 byte. Names stay inside their
// folder (WriteFolder.h).
#include <cstring>

#include "agk/Commands.h"

namespace tablesmith::agk {
namespace {

using B = TypeRef::Base;
constexpr ArgType I = ArgType::Integer;
constexpr ArgType S = ArgType::String;

// The file's bytes, or an error naming the file and the reason.
std::string ReadWhole(const Engine& engine, const std::string& name) {
  RegularFileRead read = engine.ReadFile(name);
  // ReadFile reports a failure in error and a file that is not there as empty bytes. Both end the
  // command with an EngineError.
  if (read.error) {
    throw EngineError{"Could not open file \"" + name + "\" for reading: " + *read.error};
  }
  if (!read.bytes) throw EngineError{"Could not open file \"" + name + "\" for reading"};
  return std::move(*read.bytes);
}

void OpenRead(Engine& engine, int id, const std::string& name) {
  // An id already open throws instead of replacing the file, so a file open for writing cannot
  // lose its unwritten bytes this way.
  if (engine.files.count(id)) throw EngineError{"File " + std::to_string(id) + " is already open"};
  // The whole file is read at open, so every later read works from memory, starting at position 0.
  engine.files[id] = OpenFile{false, name, ReadWhole(engine, name), 0};
}

void OpenWrite(Engine& engine, int id, const std::string& name, bool append) {
  if (engine.files.count(id)) throw EngineError{"File " + std::to_string(id) + " is already open"};
  // Checked before the name, so a missing write folder is the error reported first.
  if (!engine.writeFolder.IsSet())
    throw EngineError{"There is no write folder to write \"" + name + "\""};
  const ProgramFileName checked = CheckFileName(name);
  if (checked.problem) {
    throw EngineError{"Could not open file \"" + name + "\" for writing: " + *checked.problem};
  }
  // Keeps the checked relative name, which Flush hands to writeFolder.Write when the file is
  // closed.
  OpenFile file{true, checked.relative, {}, 0};
  // Appending starts from the file's current bytes, found through ReadFile like any read. A file
  // not found yet starts empty.
  if (append) {
    RegularFileRead read = engine.ReadFile(name);
    if (read.error) {
      throw EngineError{"Could not open file \"" + name + "\" for appending: " + *read.error};
    }
    if (read.bytes) file.bytes = std::move(*read.bytes);
  }
  engine.files[id] = std::move(file);
}

// Writes the whole file at once (see WriteFolder), so that it is never left
// half written.
void Flush(const Engine& engine, const OpenFile& file) {
  if (auto problem = engine.writeFolder.Write(file.name, file.bytes)) {
    throw EngineError{"Could not write the file \"" + file.name + "\": " + *problem};
  }
}

// Adds bytes to a file open for writing, up to the most a file may hold.
void Append(OpenFile& file, std::string_view bytes) {
  // The limit is checked before anything is added, so a write that would pass kProgramFileLimit
  // throws and leaves the bytes as they were.
  if (file.bytes.size() + bytes.size() > kProgramFileLimit) {
    throw EngineError{"The file \"" + file.name + "\" would be larger than " +
                      LimitText(kProgramFileLimit) + ", the most the player writes"};
  }
  file.bytes.append(bytes);
}

OpenFile& Reading(Engine& engine, int id) {
  OpenFile& file = engine.GetFile(id);
  // Reading and Writing reject a file opened the other way, so the read commands never move
  // through a write buffer and the write commands never grow a read one.
  if (file.writing)
    throw EngineError{"File " + std::to_string(id) + " is open for writing, not reading"};
  return file;
}

OpenFile& Writing(Engine& engine, int id) {
  OpenFile& file = engine.GetFile(id);
  if (!file.writing)
    throw EngineError{"File " + std::to_string(id) + " is open for reading, not writing"};
  return file;
}

// Four bytes little-endian; past the end of the file the missing bytes read as 0.
std::uint32_t ReadWord(OpenFile& file) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t byte = 0;
    // Example: the bytes 01 02 00 00 give 0x00000201, which is 513.
    if (file.position < file.bytes.size())
      byte = static_cast<unsigned char>(file.bytes[file.position]);
    // The position moves on even past the end, so a short read still advances by four and FileEOF
    // then answers true.
    ++file.position;
    value |= byte << (8 * i);
  }
  return value;
}

void WriteWord(OpenFile& file, std::uint32_t value) {
  char bytes[4];
  // The lowest byte goes first: 513 is written as 01 02 00 00, the order ReadWord expects.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  Append(file, std::string_view(bytes, sizeof bytes));
}

}  // namespace

void AddFileCommands(CommandTable& t) {
  t.Add("GetFileExists", {S}, B::Integer, [](Engine& e, const Arguments& a) {
    const RegularFileRead read = e.ReadFile(a[0].text);
    if (read.error) {
      throw EngineError{"Could not look for the file \"" + a[0].text + "\": " + *read.error};
    }
    // True only when bytes came back. A read error throws rather than answering 0.
    return BoolValue(read.bytes.has_value());
  });
  t.Add("OpenToRead", {I, S}, B::None, [](Engine& e, const Arguments& a) {
    OpenRead(e, a[0].integer, a[1].text);
    return Value{};
  });
  t.Add("OpenToWrite", {I, S}, B::None, [](Engine& e, const Arguments& a) {
    OpenWrite(e, a[0].integer, a[1].text, false);
    return Value{};
  });
  t.Add("OpenToWrite", {I, S, I}, B::None, [](Engine& e, const Arguments& a) {
    OpenWrite(e, a[0].integer, a[1].text, a[2].integer != 0);
    return Value{};
  });
  t.Add("FileIsOpen", {I}, B::Integer,
        [](Engine& e, const Arguments& a) { return BoolValue(e.files.count(a[0].integer) != 0); });
  t.Add("FileEOF", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    const OpenFile& file = e.GetFile(a[0].integer);
    // An empty file is at its end as soon as it is opened, and a read past the end keeps this
    // true.
    return BoolValue(file.position >= file.bytes.size());
  });
  t.Add("CloseFile", {I}, B::None, [](Engine& e, const Arguments& a) {
    const auto found = e.files.find(a[0].integer);
    // Closing an id that is not open does nothing.
    if (found == e.files.end()) return Value{};
    OpenFile file = std::move(found->second);
    // The entry is removed before Flush, so the id is closed even if writing the file throws.
    e.files.erase(found);
    if (file.writing) Flush(e, file);
    return Value{};
  });
  t.Add("ReadInteger", {I}, B::Integer, [](Engine& e, const Arguments& a) {
    // The unsigned word becomes an int32, so 0xFFFFFFFF reads as -1.
    return IntegerValue(static_cast<std::int32_t>(ReadWord(Reading(e, a[0].integer))));
  });
  t.Add("ReadFloat", {I}, B::Float, [](Engine& e, const Arguments& a) {
    const std::uint32_t word = ReadWord(Reading(e, a[0].integer));
    float value = 0;
    // The four bytes are taken as the float's bit pattern, so 0x3F800000 reads as 1.0.
    std::memcpy(&value, &word, sizeof value);
    return FloatValue(value);
  });
  t.Add("ReadString", {I}, B::String, [](Engine& e, const Arguments& a) {
    OpenFile& file = Reading(e, a[0].integer);
    std::string text;
    // Collects bytes up to the terminating 0 byte or the end of the file, whichever comes first.
    while (file.position < file.bytes.size() && file.bytes[file.position] != '\0') {
      text += file.bytes[file.position++];
    }
    // Steps over the 0 byte, so the next read starts just after the string.
    ++file.position;
    return StringValue(std::move(text));
  });
  t.Add("WriteInteger", {I, I}, B::None, [](Engine& e, const Arguments& a) {
    // A negative number is stored as its two's complement bit pattern and comes back unchanged
    // through ReadInteger.
    WriteWord(Writing(e, a[0].integer), static_cast<std::uint32_t>(a[1].integer));
    return Value{};
  });
  t.Add("WriteFloat", {I, ArgType::Float}, B::None, [](Engine& e, const Arguments& a) {
    std::uint32_t word = 0;
    std::memcpy(&word, &a[1].real, sizeof word);
    WriteWord(Writing(e, a[0].integer), word);
    return Value{};
  });
  t.Add("WriteString", {I, S}, B::None, [](Engine& e, const Arguments& a) {
    OpenFile& file = Writing(e, a[0].integer);
    Append(file, a[1].text);
    // A one-byte view of the literal's terminator appends the 0 byte that ReadString stops at.
    Append(file, std::string_view("", 1));
    return Value{};
  });
}

}  // namespace tablesmith::agk
