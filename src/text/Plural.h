// The plural rule of a catalogue: the C expression of its Plural-Forms
// header ("nplurals=2; plural=(n != 1);"), which picks the form for a count.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

class PluralRule {
public:
    // Parses the header's value; nullopt where it is malformed or names no
    // plural forms.
    static std::optional<PluralRule> FromHeader(std::string_view header);
    // English: one form for 1, the other for every other count.
    PluralRule() = default;

    int Forms() const { return forms_; }
    // The form for count n, always within 0..Forms()-1.
    int FormFor(unsigned long n) const;

private:
    int forms_ = 2;
    std::string expression_ = "n != 1";  // checked to parse when made
};

}  // namespace text
