#pragma once
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

// An authored text that many objects hold alike (an effect's or a sound's name, a tag): one copy
// for the whole run, and each holder keeps a pointer to it, so a crowd of a thousand punks holds
// one "dust", not a thousand. Reads as a const std::string. Meant for the texts content names;
// a text made up at run time (a score, a counter) would stay in the pool for good.
class SharedText {
 public:
  SharedText();
  SharedText(std::string_view text);  // NOLINT: implicit by design, as std::string is
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT
  SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT

  operator const std::string&() const { return *text_; }  // NOLINT: reads as the text
  operator std::string_view() const { return *text_; }    // NOLINT
  const std::string& str() const { return *text_; }
  const char* c_str() const { return text_->c_str(); }
  bool empty() const { return text_->empty(); }
  std::size_t size() const { return text_->size(); }

  // Equal texts share one copy, so the pointers say it.
  friend bool operator==(const SharedText& a, const SharedText& b) { return a.text_ == b.text_; }
  friend bool operator==(const SharedText& a, std::string_view b) { return *a.text_ == b; }
  friend bool operator==(const SharedText& a, const std::string& b) { return *a.text_ == b; }
  friend bool operator==(const SharedText& a, const char* b) { return *a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << *text.text_; }

 private:
  const std::string* text_;
};

}  // namespace platform
