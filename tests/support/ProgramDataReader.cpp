/*
 * Learns from the generated file-utilities code in which order the program reads and writes its
 * record members. It then decodes a data file in that order, as the program's load function would.
 */
#include "support/ProgramDataReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <regex>

#include "generator/Generators.h"
#include "support/GeneratorTestSupport.h"

namespace tablesmith::test {

GeneratedFileCode ReadGeneratedCode(const FieldList& fields) {
  const test::Lines body = BodyOf(WriteFileUtilsInc, ProjectSettings{}, fields);
  GeneratedFileCode code;
  const std::regex load(R"(^ +prg_db\[i\]\.\w+ = Read(Integer|Float|String)\(1\)$)");
  const std::regex save(R"(^ +Write(Integer|Float|String)\(1,prg_db\[i\]\.\w+\)$)");
  std::string function;
  std::smatch match;
  for (const std::string& line : body) {
    // The last Function line seen names the function that the following lines belong to.
    if (line.rfind("Function ", 0) == 0) function = line;
    if (function == "Function list_loadfile()" && std::regex_match(line, match, load)) {
      code.loadCommands.push_back(match[1]);
    }
    if (function == "Function list_SaveToFile()") {
      // The count counts as first only when no record write came before it.
      if (line == "    WriteInteger(1,prg_total_records)" && code.saveCommands.empty()) {
        code.countFirst = true;
      }
      if (std::regex_match(line, match, save)) code.saveCommands.push_back(match[1]);
    }
  }
  return code;
}

std::vector<std::vector<std::string>> ReadAsTheProgram(const GeneratedFileCode& code,
                                                       const std::string& bytes) {
  std::size_t at = 0;
  auto word = [&] {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      // Little-endian: the bytes 01 02 00 00 give 0x201, that is 513. at() throws
      // std::out_of_range when the data runs out.
      value |= std::uint32_t(static_cast<unsigned char>(bytes.at(at++))) << (8 * k);
    }
    return value;
  };
  const auto count = static_cast<std::int32_t>(word());
  std::vector<std::vector<std::string>> records;
  for (std::int32_t i = 1; i <= count; ++i) {
    std::vector<std::string> record;
    for (const std::string& command : code.loadCommands) {
      if (command == "Integer") {
        record.push_back(std::to_string(static_cast<std::int32_t>(word())));
      } else if (command == "Float") {
        char text[64];
        // Nine significant digits are enough to tell any two floats apart.
        std::snprintf(text, sizeof text, "%.9g", double(std::bit_cast<float>(word())));
        record.push_back(text);
      } else {
        const std::size_t end = bytes.find('\0', at);
        record.push_back(bytes.substr(at, end - at));
        at = end + 1;
      }
    }
    records.push_back(record);
  }
  // Trailing bytes that the program would never read fail the test.
  EXPECT_EQ(at, bytes.size()) << "the program reads every byte";
  return records;
}

}  // namespace tablesmith::test
