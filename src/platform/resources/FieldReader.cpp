/*
 * Reads typed values out of one JSON object and throws a ContentError with the file and JSON
 * pointer when a value does not fit. Optional reads ask Has first, so a missing or null member
 * leaves the caller's value alone. At records each key it fetches, and UnreadKeys later lists the
 * rest, which is how misspelt fields are found. Nested objects get a child reader with a longer
 * pointer and the same reference sink. Object references are handed to that sink, which fills the
 * targets later through stored addresses.
 */
#include "platform/resources/FieldReader.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/Layers.h"
#include "platform/resources/Prefab.h"

namespace platform {
namespace {

// Stands for "no upper limit"; Describe compares against it to choose its wording.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// A stream drops trailing zeros, so 0.3 reads "0.3" in a message where std::to_string gives
// "0.300000".
std::string Number(double value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

}  // namespace

Range Range::NotNegative() { return {0.0, kUnbounded}; }
Range Range::Positive() { return {0.0, kUnbounded, true}; }
Range Range::AtLeast(double min) { return {min, kUnbounded}; }
Range Range::Between(double min, double max) { return {min, max}; }
Range Range::AboveUpTo(double min, double max) { return {min, max, true}; }

// Only the lower end can be exclusive: AboveUpTo(0, 1) refuses 0 and takes 1. A NaN fails the
// comparisons and is refused.
bool Range::Contains(double value) const { return (minExclusive ? value > min : value >= min) && value <= max; }

// Worded to follow a field's location: AtLeast(1) gives "must be at least 1", Between(1, 3) "must
// be from 1 to 3".
std::string Range::Describe() const {
  if (max == kUnbounded) {
    if (min == 0.0) return minExclusive ? "must be positive" : "must not be negative";
    return (minExclusive ? "must be above " : "must be at least ") + Number(min);
  }
  if (minExclusive) return "must be above " + Number(min) + " and at most " + Number(max);
  return "must be from " + Number(min) + " to " + Number(max);
}

// Keeps a pointer to the node, not a copy, so the JSON must outlive the reader. A null sink means
// that object references are refused here.
FieldReader::FieldReader(const nlohmann::json& node, std::string file, std::string pointer, ReferenceSink* references)
    : node_(&node), file_(std::move(file)), pointer_(std::move(pointer)), references_(references) {
  if (!node.is_object()) throw ContentError(file_, pointer_, "expected an object");
}

bool FieldReader::Has(const std::string& key) const {
  auto it = node_->find(key);
  return it != node_->end() && !it->is_null();
}

const nlohmann::json& FieldReader::At(const std::string& key) {
  // Marked before the value is checked, since a key of the wrong type is still a known key. The
  // lookup below throws the library's own error for a missing key, so callers ask Has first.
  read_.insert(key);
  return node_->at(key);
}

// Does not return, and the readers depend on that: they convert a value right after its check. A
// blank key blames the object itself.
void FieldReader::Fail(const std::string& key, const std::string& message) const {
  throw ContentError(file_, key.empty() ? pointer_ : ChildPointer(key), message);
}

std::string FieldReader::String(const std::string& key) {
  const auto& v = At(key);
  if (!v.is_string()) Fail(key, "expected a text");
  return v.get<std::string>();
}

void FieldReader::Read(const std::string& key, bool& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_boolean()) Fail(key, "expected true or false");
  out = v.get<bool>();
}

int FieldReader::Int32(const std::string& key, const nlohmann::json& v) {
  // A number written as 3.0 is stored as a float and is refused, even though its value is whole.
  if (!v.is_number_integer()) Fail(key, "expected a whole number");
  // Unsigned values are compared as unsigned, because 18446744073709551615 fetched as int64_t
  // would turn into -1 and seem to fit.
  const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                           : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
  if (!fits) Fail(key, "a whole number from " + std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX));
  return v.get<int>();
}

float FieldReader::Float(const std::string& key, const nlohmann::json& v) {
  if (!v.is_number()) Fail(key, "expected a number");
  const double wide = v.get<double>();
  // Tested while still a double, since converting a value outside float's range, such as 1e39, is
  // undefined.
  if (!std::isfinite(wide) || std::fabs(wide) > FLT_MAX)
    Fail(key, "a number too large (at most " + Number(FLT_MAX) + ")");
  return static_cast<float>(wide);
}

void FieldReader::Check(const std::string& key, double value, const Range& range) const {
  if (!range.Contains(value)) Fail(key, range.Describe() + " (it is " + Number(value) + ")");
}

void FieldReader::Read(const std::string& key, int& out) {
  if (!Has(key)) return;
  out = Int32(key, At(key));
}

void FieldReader::Read(const std::string& key, float& out) {
  if (!Has(key)) return;
  out = Float(key, At(key));
}

// The check also runs when the key is missing, so a default outside the range is reported too. On
// failure out already holds the refused value. The float and double versions work alike.
void FieldReader::Read(const std::string& key, int& out, const Range& range) {
  Read(key, out);
  Check(key, out, range);
}

void FieldReader::Read(const std::string& key, float& out, const Range& range) {
  Read(key, out);
  Check(key, out, range);
}

void FieldReader::Read(const std::string& key, double& out, const Range& range) {
  Read(key, out);
  Check(key, out, range);
}

void FieldReader::Read(const std::string& key, double& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  // Whole numbers count as numbers too, so 2 is read as 2.0.
  if (!v.is_number()) Fail(key, "expected a number");
  out = v.get<double>();
}

void FieldReader::Read(const std::string& key, std::string& out) {
  if (!Has(key)) return;
  out = String(key);
}

void FieldReader::Read(const std::string& key, SharedText& out) {
  if (!Has(key)) return;
  out = String(key);
}

// The caller has checked Has and provides room for count floats. The length must match exactly,
// and a bad element is reported under the array's key, without its index.
void FieldReader::ReadFloats(const std::string& key, float* out, int count) {
  const auto& v = At(key);
  const auto n = static_cast<size_t>(count);
  if (!v.is_array() || v.size() != n) Fail(key, "expected an array of " + std::to_string(count) + " numbers");
  for (size_t i = 0; i < n; ++i) out[i] = Float(key, v[i]);
}

void FieldReader::Read(const std::string& key, Vector2& out) {
  if (!Has(key)) return;
  // Filled first and copied last, so a bad second number leaves out unchanged.
  float f[2];
  ReadFloats(key, f, 2);
  out = Vector2(f[0], f[1]);
}

void FieldReader::Read(const std::string& key, Vector3& out) {
  if (!Has(key)) return;
  float f[3];
  ReadFloats(key, f, 3);
  out = Vector3(f[0], f[1], f[2]);
}

void FieldReader::Read(const std::string& key, std::vector<std::string>& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of texts");
  // The authored list replaces the old one, so an empty array empties it.
  out.clear();
  for (const auto& e : v) {
    if (!e.is_string()) Fail(key, "expected an array of texts");
    out.push_back(e.get<std::string>());
  }
}

void FieldReader::ReadLayerMask(const std::string& key, int& out) {
  if (!Has(key)) return;
  std::vector<std::string> names;
  Read(key, names);
  // Starts from no layers, not from the current mask: an empty list clears it. The result is
  // stored only at the end, so an unknown name leaves the old mask.
  int mask = 0;
  for (const auto& name : names) {
    const int layer = Layers::NameToLayer(name);
    if (layer < 0) Fail(key, "unknown layer \"" + name + "\"");
    mask |= Layers::Mask(layer);
  }
  out = mask;
}

void FieldReader::Read(const std::string& key, std::vector<int>& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of whole numbers");
  out.clear();
  for (const auto& e : v) out.push_back(Int32(key, e));
}

void FieldReader::Read(const std::string& key, std::vector<float>& out) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of numbers");
  out.clear();
  for (const auto& e : v) out.push_back(Float(key, e));
}

void FieldReader::ReadObject(const std::string& key, const std::function<void(FieldReader&)>& read) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_object()) Fail(key, "expected an object");
  // The child records its own read keys, and this reader knows only that key was read, so
  // misspellings inside must be looked for within the callback.
  FieldReader child(v, file_, ChildPointer(key), references_);
  read(child);
}

void FieldReader::ReadEach(const std::string& key, const std::function<void(FieldReader&)>& read) {
  if (!Has(key)) return;
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of objects");
  for (size_t i = 0; i < v.size(); ++i) {
    // An element that is not an object is refused by this constructor, with its index in the
    // pointer, such as /props/2.
    FieldReader child(v[i], file_, ChildPointer(key) + "/" + std::to_string(i), references_);
    read(child);
  }
}

std::string FieldReader::AssetPath(const std::string& key) {
  if (!Has(key)) return {};
  return String(key);
}

std::string FieldReader::ReferencePath(const std::string& key) {
  if (!Has(key)) return {};
  // Comes after the Has test, so a missing reference is fine even without a sink; only an authored
  // one is refused.
  if (!references_) Fail(key, "object references are only allowed in prefabs and scenes");
  return String(key);
}

void FieldReader::ReadPrefab(const std::string& key, std::shared_ptr<const Prefab>& out) {
  const std::string path = AssetPath(key);
  // No path leaves the prefab that out already has.
  if (path.empty()) return;
  out = Resources::LoadPrefab(path);
}

void FieldReader::ReadReference(const std::string& key, GameObject*& out) {
  const std::string path = ReferencePath(key);
  if (path.empty()) return;
  // The sink writes through this address later, so the object holding out must not move or be
  // destroyed before the references are resolved.
  GameObject** target = &out;
  references_->Defer(
      path, [target](GameObject* go) { *target = go; }, file_, ChildPointer(key));
}

void FieldReader::ReadReference(const std::string& key, WeakRef<GameObject>& out) {
  const std::string path = ReferencePath(key);
  if (path.empty()) return;
  // Needs the same stable address as the raw pointer version.
  WeakRef<GameObject>* target = &out;
  references_->Defer(
      path, [target](GameObject* go) { target->Set(go); }, file_, ChildPointer(key));
}

void FieldReader::ReadReferences(const std::string& key, std::vector<GameObject*>& out) {
  if (!Has(key)) return;
  if (!references_) Fail(key, "object references are only allowed in prefabs and scenes");
  const auto& v = At(key);
  if (!v.is_array()) Fail(key, "expected an array of object paths");
  // Sized up front with nulls, so each object lands at its authored position in whatever order the
  // paths are resolved.
  out.assign(v.size(), nullptr);
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(key, "expected an array of object paths");
    // The list and an index are captured rather than an element's address, so the vector may
    // reallocate, but it must stay in place and not shrink until the sink is done.
    std::vector<GameObject*>* list = &out;
    references_->Defer(
        v[i].get<std::string>(), [list, i](GameObject* go) { (*list)[i] = go; }, file_,
        ChildPointer(key) + "/" + std::to_string(i));
  }
}

// Meaningful only after the reads are done. A member set to null counts as unread, because Has
// turns it away before At can mark it.
std::vector<std::string> FieldReader::UnreadKeys(std::initializer_list<const char*> ignored) const {
  std::vector<std::string> out;
  for (auto it = node_->begin(); it != node_->end(); ++it) {
    if (read_.count(it.key())) continue;
    bool skip = false;
    // Compares the text, not the pointers, as key() is a std::string.
    for (const char* i : ignored) skip = skip || it.key() == i;
    if (!skip) out.push_back(it.key());
  }
  return out;
}

}  // namespace platform
