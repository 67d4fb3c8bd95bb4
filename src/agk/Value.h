#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "agk/Ast.h"

namespace tablesmith::agk {

struct ArrayData;
struct RecordData;

// One value while the program runs. Numbers and strings are held in place;
// arrays and user-type records are held by pointer and copied deeply when
// assigned, as AGK copies them.
struct Value {
  std::int32_t integer = 0;
  float real = 0;
  std::string text;
  std::shared_ptr<ArrayData> array;
  std::shared_ptr<RecordData> record;

  Value DeepCopy() const;
};

// An array's elements 0..length. Elements past the stored ones hold their
// type's default value: they are made when first used, so that the
// generated program's arrays of 100,000 records cost only what is used.
struct ArrayData {
  TypeRef element;
  std::int32_t length = -1;  // the highest index; -1 for an empty array
  std::vector<Value> items;
};

struct RecordData {
  std::vector<Value> fields;
};

// AGK's conversions between numbers: a float becomes an integer by rounding
// to the nearest (half away from zero), as assignment to an integer does.
std::int32_t FloatToInteger(float value);

}  // namespace tablesmith::agk
