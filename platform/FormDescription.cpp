/*
 * Turns the text of a form description into a tree of ObjectDescription values, using a recursive
 * descent parser that walks the text once, and gives PropertyValue its checked readers. Parser
 * keeps a read position and a line counter. Peek, Name and PeekWord skip blanks and // comments
 * first, so every reader starts on a token. ParseObject reads the header, then loops over nested
 * objects and properties until 'end', and Value handles each right-hand side, recursing for
 * collections. Malformed input ends in Fail, which throws PlatformError with the current line.
 */
#include "platform/FormDescription.h"

#include <cctype>
#include <cstdlib>

#include "platform/PlatformError.h"

namespace platform {

namespace {

// Case-insensitive match of the whole of a against the whole of b: "END" matches "end", but "en"
// does not, since b still has 'd' left when a runs out.
bool EqualsNoCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == 0;
}

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  // The whole text must be one object; only blanks and comments may follow its closing 'end'.
  ObjectDescription ParseRoot() {
    ObjectDescription root = ParseObject();
    SkipSpace();
    if (pos_ < text_.size()) Fail("text after the last 'end'");
    return root;
  }

 private:
  // line_ is the line of the position reached, so the reported line is where reading stopped.
  [[noreturn]] void Fail(const std::string& what) const {
    throw PlatformError("Form description error on line " + std::to_string(line_) + ": " + what);
  }

  // Lines are counted only here; a string may not cross a line, so no other reader passes over a
  // newline.
  void SkipSpace() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  char Peek() {
    SkipSpace();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  static bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  // A dot is allowed after the first character, so a dotted property name such as Font.Height
  // reads as one name; a leading dot starts none.
  std::string Name() {
    SkipSpace();
    const size_t start = pos_;
    while (pos_ < text_.size() && (IsNameChar(text_[pos_]) || (pos_ > start && text_[pos_] == '.'))) ++pos_;
    if (pos_ == start) Fail("expected a name");
    return text_.substr(start, pos_ - start);
  }

  // Looks at the next word without consuming it; the caller reads it with Name when it matches.
  bool PeekWord(const char* word) {
    SkipSpace();
    size_t end = pos_;
    while (end < text_.size() && IsNameChar(text_[end])) ++end;
    return EqualsNoCase(text_.substr(pos_, end - pos_), word);
  }

  // The first Name reads the keyword 'object' itself and the next the object's name; 'end' is
  // likewise consumed with Name. A child object may appear between properties at any point.
  ObjectDescription ParseObject() {
    if (!PeekWord("object")) Fail("expected 'object'");
    Name();
    ObjectDescription object;
    object.name = Name();
    Expect(':');
    object.className = Name();
    for (;;) {
      if (PeekWord("end")) {
        Name();
        return object;
      }
      if (PeekWord("object")) {
        object.children.push_back(ParseObject());
        continue;
      }
      if (pos_ >= text_.size()) Fail("missing 'end'");
      std::string property = Name();
      Expect('=');
      object.properties.emplace_back(std::move(property), Value());
    }
  }

  // Joins quoted pieces, #nn character codes and '+' signs until another token starts: 'it''s'
  // gives it's, and 'ab'#65 appends the character of code 65 to ab.
  std::string QuotedPieces() {
    std::string out;
    for (;;) {
      const char c = Peek();
      if (c == '\'') {
        ++pos_;
        for (;;) {
          if (pos_ >= text_.size() || text_[pos_] == '\n') Fail("unterminated string");
          if (text_[pos_] == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              out += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += text_[pos_++];
        }
      } else if (c == '#') {
        ++pos_;
        const size_t start = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (pos_ == start) Fail("expected a character code after '#'");
        out += static_cast<char>(std::atoi(text_.substr(start, pos_ - start).c_str()));
      } else if (c == '+') {
        ++pos_;
      } else {
        return out;
      }
    }
  }

  // The first character picks the kind: a quote or # starts a string, a minus, $ or digit a
  // number, [ a set, < a collection, and anything else an identifier.
  PropertyValue Value() {
    PropertyValue value;
    const char c = Peek();
    if (c == '\'' || c == '#') {
      value.kind = PropertyValue::Kind::String;
      value.text = QuotedPieces();
    } else if (c == '-' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
      value.kind = PropertyValue::Kind::Integer;
      bool negative = false;
      // A minus comes before the $, so -$10 reads 10 in base 16 as 16 and then negates it to -16;
      // $00FF00 gives 65280.
      if (c == '-') {
        negative = true;
        ++pos_;
      }
      int base = 10;
      if (pos_ < text_.size() && text_[pos_] == '$') {
        base = 16;
        ++pos_;
      }
      const size_t start = pos_;
      while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      if (pos_ == start) Fail("expected a number");
      value.integer = std::strtoll(text_.substr(start, pos_ - start).c_str(), nullptr, base);
      if (negative) value.integer = -value.integer;
    } else if (c == '[') {
      value.kind = PropertyValue::Kind::Set;
      ++pos_;
      // Commas between set names are optional and [] gives an empty list; text that ends before
      // ']' fails in Name.
      while (Peek() != ']') {
        value.names.push_back(Name());
        if (Peek() == ',') ++pos_;
      }
      ++pos_;
    } else if (c == '<') {
      // Each item is 'item', then properties up to its own 'end', with values parsed recursively;
      // '>' closes the list.
      value.kind = PropertyValue::Kind::Collection;
      ++pos_;
      while (Peek() != '>') {
        if (!PeekWord("item")) Fail("expected 'item'");
        Name();
        PropertyList item;
        while (!PeekWord("end")) {
          if (pos_ >= text_.size()) Fail("missing 'end' of an item");
          std::string property = Name();
          Expect('=');
          item.emplace_back(std::move(property), Value());
        }
        Name();
        value.items.push_back(std::move(item));
      }
      ++pos_;
    } else {
      value.kind = PropertyValue::Kind::Identifier;
      value.text = Name();
    }
    return value;
  }

  // A reference: the text given to the constructor must outlive the parser, as it does in
  // ParseFormDescription.
  const std::string& text_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

// Only an Integer value is accepted; the stored long long is narrowed to int.
int PropertyValue::AsInt() const {
  if (kind != Kind::Integer) throw PlatformError("Invalid property value: a number is expected");
  return static_cast<int>(integer);
}

// Only the identifiers True and False, in any case, are accepted; a number such as 1 throws.
bool PropertyValue::AsBool() const {
  if (kind == Kind::Identifier) {
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
  }
  throw PlatformError("Invalid property value: True or False is expected");
}

const std::string& PropertyValue::AsString() const {
  if (kind != Kind::String) throw PlatformError("Invalid property value: a text is expected");
  return text;
}

const std::string& PropertyValue::AsIdentifier() const {
  if (kind != Kind::Identifier) throw PlatformError("Invalid property value: a name is expected");
  return text;
}

// Membership ignores case: a set [biMinimize] contains BIMINIMIZE.
bool PropertyValue::Contains(const std::string& name) const {
  for (const auto& n : names) {
    if (EqualsNoCase(n, name.c_str())) return true;
  }
  return false;
}

ObjectDescription ParseFormDescription(const std::string& text) { return Parser(text).ParseRoot(); }

}  // namespace platform
