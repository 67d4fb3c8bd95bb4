/*
 * Encodes and decodes the generated program's data file. AppendWord and WordAt write and read
 * 32-bit words one byte at a time, lowest byte first, so the result does not depend on the host's
 * byte order. WriteDataFile puts the record count first, then each value in record order.
 * ReadDataFile walks the bytes with one running offset. It checks that each value fits before
 * taking it and refuses any bytes left after the last counted record, so a file read under the
 * wrong fields fails rather than yielding shifted values.
 */
#include "data/DataFile.h"

#include <bit>
#include <cstring>

#include "data/DataError.h"
#include "generator/GeneratedProgram.h"

namespace tablesmith {
namespace {

void AppendWord(std::string& bytes, std::uint32_t word) {
  // The lowest byte goes first: 0x01020304 is appended as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((word >> shift) & 0xFF);
}

// The caller must ensure four bytes exist from `offset`. The word is built from the highest byte
// (offset+3) down, so bytes 04 03 02 01 give 0x01020304 again.
std::uint32_t WordAt(std::string_view bytes, std::size_t offset) {
  std::uint32_t word = 0;
  for (int k = 3; k >= 0; --k) {
    // The cast to unsigned char keeps bytes above 0x7F from sign-extending into the upper bits.
    word = (word << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(k)]);
  }
  return word;
}

}  // namespace

std::string DataFileRelativePath(const ProjectSettings& settings) {
  return "media/" + settings.TABLENAME;
}

std::string WriteDataFile(const RecordTable& table) {
  std::string bytes;
  // The count goes through int32 so its two's complement bits are what is written, matching how
  // ReadDataFile reads it back as signed.
  AppendWord(bytes, static_cast<std::uint32_t>(static_cast<std::int32_t>(table.records.size())));
  for (const Record& record : table.records) {
    for (const RecordValue& value : record) {
      if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        AppendWord(bytes, static_cast<std::uint32_t>(*integer));
      } else if (const auto* real = std::get_if<float>(&value)) {
        // bit_cast writes the float's bits unchanged, so a read gives back the same float.
        AppendWord(bytes, std::bit_cast<std::uint32_t>(*real));
      } else {
        bytes += std::get<std::string>(value);
        bytes += '\0';
      }
    }
  }
  return bytes;
}

RecordTable ReadDataFile(std::string_view bytes, const FieldList& fields) {
  RecordTable table;
  // Only stored fields have bytes in the file, so the table keeps just those, in store order, and
  // the loop below reads each of them per record.
  table.fields = StoredFields(fields);
  if (bytes.size() < 4) {
    throw DataError("the file is " + std::to_string(bytes.size()) +
                    " bytes long; a data file starts with a 4-byte record count");
  }
  // Read as signed, a word above 0x7FFFFFFF becomes negative and falls under the range check.
  const auto count = static_cast<std::int32_t>(WordAt(bytes, 0));
  if (count < 0 || count > kRecordArrayBound) {
    throw DataError("the record count " + std::to_string(count) +
                    " is not one the generated program writes (0 to " +
                    std::to_string(kRecordArrayBound) + "); the file does not match the table");
  }
  std::size_t offset = 4;
  for (std::int32_t r = 1; r <= count; ++r) {
    Record record;
    for (const FieldDefinition& field : table.fields) {
      const std::string where = "record " + std::to_string(r) + " of " + std::to_string(count) +
                                ", field " + field.FIELDNAME + " (" + field.FIELDTYPE + ")";
      const ValueKind kind = ValueKindOf(field);
      if (kind == ValueKind::String) {
        // A String runs to the next 0 byte, which is consumed too: "ab" then 0 at offset 4 gives
        // end 6, value "ab", next offset 7.
        const std::size_t end = bytes.find('\0', offset);
        if (end == std::string_view::npos) {
          throw DataError(where + ": the text at byte " + std::to_string(offset + 1) +
                          " has no closing 0 byte before the end of the file; the file does not "
                          "match the table");
        }
        record.emplace_back(std::string(bytes.substr(offset, end - offset)));
        offset = end + 1;
        continue;
      }
      // The offset never passes the end here, since each step advances only within the bytes, so
      // this subtraction cannot wrap.
      if (bytes.size() - offset < 4) {
        throw DataError(where + ": the file ends at byte " + std::to_string(bytes.size()) +
                        ", inside the value; the file does not match the table");
      }
      const std::uint32_t word = WordAt(bytes, offset);
      offset += 4;
      if (kind == ValueKind::Integer) {
        record.emplace_back(static_cast<std::int32_t>(word));
      } else {
        record.emplace_back(std::bit_cast<float>(word));
      }
    }
    table.records.push_back(std::move(record));
  }
  // Leftover bytes mean the fields or count do not fit the file, even though every value read so
  // far did.
  if (offset != bytes.size()) {
    const std::string after =
        count == 0 ? "the record count 0"
                   : "record " + std::to_string(count) + " (the last one the count announces)";
    throw DataError(std::to_string(bytes.size() - offset) + " bytes follow " + after +
                    "; the file does not match the table");
  }
  return table;
}

}  // namespace tablesmith
