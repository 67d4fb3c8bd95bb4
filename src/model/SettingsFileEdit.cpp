#include "model/SettingsFileEdit.h"

#include <algorithm>

#include "model/InputText.h"

namespace tablesmith {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The setting that a NAME=VALUE line sets, or nothing for other lines.
std::optional<std::string_view> SettingNameOf(std::string_view line) {
  const std::string_view content = TrimBlanks(line);
  if (content.empty() || content.front() == ';' || content.front() == '#' ||
      content.front() == '[') {
    return std::nullopt;
  }
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(0, equals));
}

const SettingsChange* ChangeFor(std::string_view name, const std::vector<SettingsChange>& changes) {
  // The last change of a name is the one that counts, as on a command line.
  const auto found =
      std::find_if(changes.rbegin(), changes.rend(),
                   [&](const SettingsChange& change) { return change.name == name; });
  return found == changes.rend() ? nullptr : &*found;
}

}  // namespace

std::string EditSettingsText(std::string_view text, const std::vector<SettingsChange>& changes) {
  std::string result;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    result += kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  const std::string lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::vector<std::string> written;  // the settings whose new line is in the result already
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view full =
        text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
    text.remove_prefix(full.size());
    std::string_view line = full;
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto name = SettingNameOf(line);
    const SettingsChange* change = name ? ChangeFor(*name, changes) : nullptr;
    if (!change) {
      result += full;
      if (full.back() != '\n') result += lineEnd;  // a last line without its end gets one
      continue;
    }
    if (!change->value) continue;
    if (std::find(written.begin(), written.end(), change->name) != written.end()) continue;
    written.push_back(change->name);
    result += change->name + "=" + *change->value + lineEnd;
  }
  for (const SettingsChange& change : changes) {
    if (ChangeFor(change.name, changes) != &change || !change.value) continue;
    if (std::find(written.begin(), written.end(), change.name) != written.end()) continue;
    result += change.name + "=" + *change.value + lineEnd;
  }
  return result;
}

}  // namespace tablesmith
