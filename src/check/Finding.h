#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/FieldDefinition.h"

namespace tablesmith {

// Error: the project will not compile, a window of it cannot be used, or it
// stops at run time. Warning: it works, but something is off.
enum class Severity { Error, Warning };

// Which entry of a field definition a finding is about.
enum class FieldPart { None, Name, Description, Type, Decimals };

// One thing the check found, with what it is about and a message that says
// what goes wrong in the generated program and how to fix it.
struct Finding {
  Severity severity = Severity::Error;
  std::string setting;                // the setting's name; empty when about no setting
  std::optional<std::int32_t> field;  // the field's ID when about a field
  FieldPart part = FieldPart::None;
  std::string detail;   // the message without its subject ("'type' is an AGK keyword, ...")
  std::string message;  // the subject, then the detail ("Field 3 'type': 'type' is ...")

  bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;

Finding FieldFinding(Severity severity, const FieldDefinition& field, FieldPart part,
                     std::string detail);
Finding SettingFinding(Severity severity, std::string_view setting, std::string detail);
Finding ProjectFinding(Severity severity, std::string detail);

bool HasErrors(const Findings& findings);
std::size_t CountOf(const Findings& findings, Severity severity);

// "error" or "warning".
std::string_view SeverityWord(Severity severity);

// Text within single quotes, as the messages quote names and values.
std::string Quote(std::string_view text);

}  // namespace tablesmith
