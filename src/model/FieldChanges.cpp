/*
 * Finds how the value-holding fields differ between two field lists and words each difference for
 * messages. FieldChangesBetween keeps only fields with a known type and pairs new fields with old
 * ones by name, ignoring case. It reports as moved only the pairs outside the longest run whose
 * old order survives, so one field shifted past others counts as one move. SameNamedFields finds a
 * name clash within one list.
 */
#include "model/FieldChanges.h"

#include <algorithm>

#include "model/Utf8.h"

namespace tablesmith {
namespace {

struct Placed {
  const FieldDefinition* field;
  std::size_t place;  // 1-based, in its whole list
};

// Places count untyped fields too, so they match the field table's numbering.
std::vector<Placed> HoldingValues(const FieldList& fields) {
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (HasKnownType(fields[i])) placed.push_back({&fields[i], i + 1});
  }
  return placed;
}

// The positions of `sequence` that form its longest increasing run (not
// necessarily adjacent): the kept fields that stayed in order; the others moved.
std::vector<bool> LongestIncreasing(const std::vector<std::size_t>& sequence) {
  const std::size_t n = sequence.size();
  // length[i] is the longest increasing run ending at i, and previous[i] is its prior position,
  // with n meaning none.
  std::vector<std::size_t> length(n, 1), previous(n, n);
  std::size_t best = n;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (sequence[j] < sequence[i] && length[j] + 1 > length[i]) {
        length[i] = length[j] + 1;
        previous[i] = j;
      }
    }
    // Ties keep the earliest end. For [1, 0, 2] the lengths are 1, 1, 2 and best is 2. Walking
    // back 2 -> 0 marks positions 0 and 2, so position 1 is the one moved.
    if (best == n || length[i] > length[best]) best = i;
  }
  std::vector<bool> inOrder(n, false);
  // An empty sequence leaves best at n, so nothing is marked.
  for (std::size_t i = best; i < n; i = previous[i]) inOrder[i] = true;
  return inOrder;
}

// The type word of a field holding values, without the trailing blanks a
// stored type may carry.
std::string TypeText(const FieldDefinition& field) { return std::string(TypeWord(TypeOf(field))); }

std::string Named(std::size_t place, const FieldDefinition& field) {
  return "field " + std::to_string(place) + " `" + field.FIELDNAME + "`";
}

}  // namespace

std::vector<FieldChange> FieldChangesBetween(const FieldList& before, const FieldList& after) {
  const std::vector<Placed> old = HoldingValues(before);
  const std::vector<Placed> now = HoldingValues(after);
  std::vector<bool> matched(old.size(), false);
  std::vector<std::optional<std::size_t>> oldOf(now.size());
  for (std::size_t n = 0; n < now.size(); ++n) {
    for (std::size_t o = 0; o < old.size(); ++o) {
      // Each new field takes the first untaken old field of its name, so repeated names pair up in
      // list order.
      if (!matched[o] && SameIgnoringCase(old[o].field->FIELDNAME, now[n].field->FIELDNAME)) {
        matched[o] = true;
        oldOf[n] = o;
        break;
      }
    }
  }
  std::vector<std::size_t> keptOldIndex;
  for (const auto& o : oldOf) {
    if (o) keptOldIndex.push_back(*o);
  }
  const std::vector<bool> inOrder = LongestIncreasing(keptOldIndex);

  std::vector<FieldChange> changes;
  // `kept` advances only on paired fields, which keeps it in step with keptOldIndex and inOrder.
  std::size_t kept = 0;
  for (std::size_t n = 0; n < now.size(); ++n) {
    FieldChange change;
    change.after = *now[n].field;
    change.place = now[n].place;
    if (!oldOf[n]) {
      change.kind = FieldChange::Kind::Added;
      changes.push_back(change);
      continue;
    }
    const Placed& was = old[*oldOf[n]];
    change.before = *was.field;
    change.oldPlace = was.place;
    // A field that is both moved and retyped yields two entries, Moved then Retyped.
    if (!inOrder[kept++]) {
      change.kind = FieldChange::Kind::Moved;
      changes.push_back(change);
    }
    if (TypeOf(*was.field) != TypeOf(*now[n].field)) {
      change.kind = FieldChange::Kind::Retyped;
      changes.push_back(change);
    }
  }
  for (std::size_t o = 0; o < old.size(); ++o) {
    if (matched[o]) continue;
    FieldChange change;
    change.kind = FieldChange::Kind::Removed;
    change.before = *old[o].field;
    // A removed field has no new place, so place repeats its old one.
    change.place = change.oldPlace = old[o].place;
    changes.push_back(change);
  }
  return changes;
}

std::string DescribeFieldChange(const FieldChange& change) {
  switch (change.kind) {
    case FieldChange::Kind::Added:
      return Named(change.place, change.after) + " (" + TypeText(change.after) + ") added";
    case FieldChange::Kind::Removed:
      return Named(change.place, change.before) + " (" + TypeText(change.before) + ") removed";
    case FieldChange::Kind::Retyped:
      return Named(change.place, change.after) + " " + TypeText(change.before) + " -> " +
             TypeText(change.after);
    case FieldChange::Kind::Moved:
      return Named(change.place, change.after) + " moved (was field " +
             std::to_string(change.oldPlace) + ")";
  }
  return {};
}

std::optional<std::string> SameNamedFields(const FieldList& fields) {
  for (std::size_t a = 0; a < fields.size(); ++a) {
    if (!HasKnownType(fields[a])) continue;
    for (std::size_t b = a + 1; b < fields.size(); ++b) {
      if (HasKnownType(fields[b]) && SameIgnoringCase(fields[a].FIELDNAME, fields[b].FIELDNAME)) {
        // Places are 1-based in the whole list, and the message quotes the later field's spelling.
        return "the fields " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
               " are both named \"" + fields[b].FIELDNAME + "\"";
      }
    }
  }
  return std::nullopt;
}

}  // namespace tablesmith
