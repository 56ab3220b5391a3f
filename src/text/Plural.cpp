/*
 * Reads the plural rule from a catalogue's header and picks the form for a count. FromHeader cuts
 * out the number of forms and the expression with Field, tries the expression once and keeps it as
 * text, which FormFor evaluates anew for each count. In Evaluator each method reads one precedence
 * level and calls the next tighter one for its operands. They share the position, the nesting
 * depth and a failure flag, which Whole checks at the end.
 */
#include "text/Plural.h"

namespace text {

namespace {

// Evaluates a plural expression for one count by recursive descent over C's
// precedence levels, as gettext's own grammar has them. The rules are a few
// dozen characters, so they are read again for each count rather than kept
// as a tree.
class Evaluator {
public:
    Evaluator(std::string_view s, unsigned long n) : s_(s), n_(n) { }

    // The value, or nullopt where the text is not a whole expression.
    std::optional<unsigned long> Whole()
    {
        const unsigned long v = Conditional();
        Skip();
        // Text left over is an error: "n 1" stops after the n and gives nullopt.
        if (!ok_ || at_ != s_.size())
            return std::nullopt;
        return v;
    }

private:
    void Skip()
    {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t'))
            ++at_;
    }
    bool Peek(std::string_view token)
    {
        // Blanks are passed over even when the token then doesn't match; Unary relies on this for
        // its digits.
        Skip();
        return s_.substr(at_, token.size()) == token;
    }
    bool Eat(std::string_view token)
    {
        if (!Peek(token))
            return false;
        at_ += token.size();
        return true;
    }
    unsigned long Fail()
    {
        // The 0 only lets the callers unwind. With ok_ false their loops stop and Whole discards
        // the value.
        ok_ = false;
        return 0;
    }

    unsigned long Conditional()
    {
        // Deep nesting is refused, not a stack overflow.
        if (!ok_ || ++depth_ > 100)
            return Fail();
        const unsigned long cond = Or();
        unsigned long v = cond;
        if (Eat("?")) {
            // Both arms are read and computed, whichever is chosen, since the text must be
            // consumed. The second arm recurses, so chains group to the right: "n==1 ? 0 : n==2 ?
            // 1 : 2" gives 1 for n = 2.
            const unsigned long yes = Conditional();
            if (!Eat(":"))
                return Fail();
            const unsigned long no = Conditional();
            v = cond ? yes : no;
        }
        --depth_;
        return v;
    }
    unsigned long Or()
    {
        unsigned long v = And();
        while (ok_ && Eat("||")) {
            // Read before the two are combined: "v || And()" would skip the call once v is true
            // and leave the operand's text unread. And does the same.
            const unsigned long r = And();
            v = v || r;
        }
        return v;
    }
    unsigned long And()
    {
        unsigned long v = Equality();
        while (ok_ && Eat("&&")) {
            const unsigned long r = Equality();
            v = v && r;
        }
        return v;
    }
    unsigned long Equality()
    {
        unsigned long v = Relation();
        while (ok_) {
            if (Eat("=="))
                v = v == Relation();
            else if (Eat("!="))
                v = v != Relation();
            else
                break;
        }
        return v;
    }
    unsigned long Relation()
    {
        unsigned long v = Sum();
        while (ok_) {
            // The longer tokens come first, else "<" would match the start of "<=" and leave a "="
            // that no operand can begin with.
            if (Eat("<="))
                v = v <= Sum();
            else if (Eat(">="))
                v = v >= Sum();
            else if (Eat("<"))
                v = v < Sum();
            else if (Eat(">"))
                v = v > Sum();
            else
                break;
        }
        return v;
    }
    unsigned long Sum()
    {
        unsigned long v = Product();
        while (ok_) {
            if (Eat("+"))
                v += Product();
            else if (Eat("-"))
                v -= Product();
            else
                break;
        }
        return v;
    }
    unsigned long Product()
    {
        unsigned long v = Unary();
        while (ok_) {
            // Each operator is tried only if the ones before it failed, so one at most is consumed
            // per round.
            const bool mul = Eat("*"), div = !mul && Eat("/"), mod = !mul && !div && Eat("%");
            if (!mul && !div && !mod)
                break;
            const unsigned long r = Unary();
            // A broken rule picks a form; it does not trap.
            v = mul ? v * r : r == 0 ? 0 : div ? v / r : v % r;
        }
        return v;
    }
    unsigned long Unary()
    {
        // A bracket costs two levels, one here and one in Conditional, so 49 nested brackets
        // around n pass and 50 are refused.
        if (!ok_ || ++depth_ > 100)
            return Fail();
        unsigned long v = 0;
        if (Eat("!")) {
            v = !Unary();
        } else if (Eat("(")) {
            v = Conditional();
            if (!Eat(")"))
                return Fail();
        } else if (Eat("n")) {
            v = n_;
        } else if (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
            // The failed Eat calls above have already skipped the blanks, so at_ stands on the
            // digit itself.
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
                v = v * 10 + static_cast<unsigned long>(s_[at_++] - '0');
                if (v > 1000000000UL)
                    return Fail();
            }
        } else {
            return Fail();
        }
        --depth_;
        return v;
    }

    std::string_view s_;
    unsigned long n_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool ok_ = true;
};

// The value after "key=" up to the next ';' (or the end of the line).
std::optional<std::string_view> Field(std::string_view header, std::string_view key)
{
    std::size_t at = 0;
    while ((at = header.find(key, at)) != std::string_view::npos) {
        // The key must begin a word: a search for "plural" first hits the inside of "nplurals",
        // where an 'n' stands before it, and has to go on.
        const bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';' || header[at - 1] == ':';
        std::size_t eq = at + key.size();
        while (eq < header.size() && header[eq] == ' ')
            ++eq;
        if (starts && eq < header.size() && header[eq] == '=') {
            const std::size_t end = header.find(';', eq + 1);
            return header.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1);
        }
        at += key.size();
    }
    return std::nullopt;
}

}  // namespace

std::optional<PluralRule> PluralRule::FromHeader(std::string_view header)
{
    const auto line = header.find("Plural-Forms:");
    if (line == std::string_view::npos)
        return std::nullopt;
    header = header.substr(line + 13);
    // Keeps Field from running on into the header's later lines.
    header = header.substr(0, header.find('\n'));
    const auto forms = Field(header, "nplurals");
    const auto plural = Field(header, "plural");
    if (!forms || !plural)
        return std::nullopt;
    int count = 0;
    for (char c : *forms) {
        if (c == ' ')
            continue;
        // The size is tested before a digit is added, so count never exceeds 1009.
        if (c < '0' || c > '9' || count > 100)
            return std::nullopt;
        count = count * 10 + (c - '0');
    }
    // One trial with 0 is enough, because how the text is read doesn't depend on n: a rule that
    // passes here can be read for every count.
    if (count < 1 || !Evaluator(*plural, 0).Whole())
        return std::nullopt;
    PluralRule rule;
    rule.forms_ = count;
    rule.expression_ = std::string(*plural);
    return rule;
}

int PluralRule::FormFor(unsigned long n) const
{
    const auto form = Evaluator(expression_, n).Whole();
    // A result outside the forms falls back to the first: with two forms, "n != 1" gives 1 for n =
    // 5, but a plain "n" would give 5 and so 0.
    return form && *form < static_cast<unsigned long>(forms_) ? static_cast<int>(*form) : 0;
}

}  // namespace text
