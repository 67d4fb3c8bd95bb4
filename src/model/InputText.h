#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tablesmith {

// Why a text that a user or a file hands in cannot be taken as a value: it is
// not valid UTF-8, or it holds a control character (NUL, tab, CR, LF, DEL, the
// C1 controls ...). Generated files are CR LF text and names become file
// names, so neither may reach them. Returns nothing when the text is fine.
std::optional<std::string> ProblemWithText(std::string_view text);

// A short, printable form of a value for an error message: at most
// `maxCharacters` characters, control characters and bytes that are not
// UTF-8 shown as \xNN, and "..." with the full length when it was cut.
std::string Excerpt(std::string_view text, std::size_t maxCharacters = 40);

// The excerpt in double quotes.
std::string QuotedExcerpt(std::string_view text, std::size_t maxCharacters = 40);

// `text` without the blanks and tabs around it.
std::string_view TrimBlanks(std::string_view text);

// `text` with A-Z as a-z and every other byte as it is: names compared
// without case (BASIC names, output file names) are ASCII.
std::string AsciiLower(std::string_view text);

// Why `file` cannot be read as an input file of the given kind ("settings
// file"): it does not exist, it is a link to nothing, or it is a folder. Returns nothing when it is
// a file (or something else that can be opened for reading).
std::optional<std::string> ProblemWithInputFile(const std::filesystem::path& file,
                                                std::string_view kind);

// True when something has the name `file`: a link to nothing counts, so that
// a file looked for by its name is reported rather than taken as missing.
bool NameIsTaken(const std::filesystem::path& file);

}  // namespace tablesmith
