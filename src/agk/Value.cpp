/*
 * Copies runtime values deeply and turns floats into integers by rounding, with saturation at the
 * int32 limits.
 */
#include "agk/Value.h"

#include <cmath>
#include <limits>

namespace tablesmith::agk {

Value Value::DeepCopy() const {
  Value copy;
  copy.integer = integer;
  copy.real = real;
  copy.text = text;
  if (array) {
    // The copy keeps the element type and the length but only the elements already made, so
    // elements not yet made stay unmade in the copy too.
    copy.array = std::make_shared<ArrayData>(ArrayData{array->element, array->length, {}});
    copy.array->items.reserve(array->items.size());
    for (const Value& item : array->items) copy.array->items.push_back(item.DeepCopy());
  }
  if (record) {
    copy.record = std::make_shared<RecordData>();
    copy.record->fields.reserve(record->fields.size());
    for (const Value& field : record->fields) copy.record->fields.push_back(field.DeepCopy());
  }
  return copy;
}

std::int32_t FloatToInteger(float value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(static_cast<double>(value));
  // Out-of-range values saturate and NaN gives 0: 3e9 gives 2147483647, 2.5 gives 3 and -2.5 gives
  // -3.
  if (rounded >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (rounded <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace tablesmith::agk
