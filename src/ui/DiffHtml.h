#pragma once

#include <QString>
#include <string>
#include <vector>

#include "regen/TextDiff.h"

namespace tablesmith::ui {

// A unified diff as coloured HTML: removed lines red, added lines green,
// hunk headers blue.
QString UnifiedHtml(const std::string& diff);

// Two columns: the file on disk on the left, this run's on the right; a
// removed line faces the added line that replaces it.
QString SideBySideHtml(const std::vector<DiffLine>& lines, const QString& leftTitle,
                       const QString& rightTitle);

}  // namespace tablesmith::ui
