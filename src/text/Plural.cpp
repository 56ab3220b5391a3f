#include "text/Plural.h"

#include <cctype>
#include <string>
#include <vector>

namespace text {

// One node of the parsed expression: an operator over up to three operands,
// the variable n, or a number.
struct PluralRule::Node {
    enum class Op { Number, N, Not, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, If };
    Op op = Op::Number;
    unsigned long value = 0;
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;
using NodePtr = std::shared_ptr<const Node>;

NodePtr Make(Op op, NodePtr a = nullptr, NodePtr b = nullptr, NodePtr c = nullptr)
{
    auto n = std::make_shared<Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    n->c = std::move(c);
    return n;
}

// Recursive descent over C's precedence levels, as gettext's own grammar.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    NodePtr Whole()
    {
        NodePtr e = Conditional();
        Skip();
        return e && at_ == s_.size() ? e : nullptr;
    }

private:
    void Skip()
    {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_])))
            ++at_;
    }
    bool Eat(std::string_view token)
    {
        Skip();
        if (s_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }
    // Guards the depth, so that a hostile header cannot exhaust the stack.
    struct Depth {
        explicit Depth(int& d) : d_(d) { ++d_; }
        ~Depth() { --d_; }
        int& d_;
    };

    NodePtr Conditional()
    {
        Depth guard(depth_);
        if (depth_ > 100)
            return nullptr;
        NodePtr cond = Binary(0);
        if (!cond || !Eat("?"))
            return cond;
        NodePtr yes = Conditional();
        if (!yes || !Eat(":"))
            return nullptr;
        NodePtr no = Conditional();
        return no ? Make(Op::If, cond, yes, no) : nullptr;
    }

    // Levels from loosest to tightest: || && ==,!= <,>,<=,>= +,- *,/,%
    NodePtr Binary(int level)
    {
        static const std::vector<std::vector<std::pair<std::string_view, Op>>> levels = {
            {{"||", Op::Or}},
            {{"&&", Op::And}},
            {{"==", Op::Eq}, {"!=", Op::Ne}},
            {{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}},
            {{"+", Op::Add}, {"-", Op::Sub}},
            {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}},
        };
        if (level == static_cast<int>(levels.size()))
            return Unary();
        NodePtr left = Binary(level + 1);
        while (left) {
            bool found = false;
            for (const auto& [token, op] : levels[static_cast<std::size_t>(level)]) {
                Skip();
                // "!=" must not be read as "!" and "<" must not eat "<=".
                if (s_.substr(at_, token.size()) == token) {
                    at_ += token.size();
                    NodePtr right = Binary(level + 1);
                    left = right ? Make(op, left, right) : nullptr;
                    found = true;
                    break;
                }
            }
            if (!found)
                break;
        }
        return left;
    }

    NodePtr Unary()
    {
        Depth guard(depth_);
        if (depth_ > 100)
            return nullptr;
        if (Eat("!")) {
            NodePtr a = Unary();
            return a ? Make(Op::Not, a) : nullptr;
        }
        if (Eat("(")) {
            NodePtr e = Conditional();
            return e && Eat(")") ? e : nullptr;
        }
        if (Eat("n"))
            return Make(Op::N);
        Skip();
        if (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
            unsigned long v = 0;
            while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
                v = v * 10 + static_cast<unsigned long>(s_[at_] - '0');
                if (v > 1000000000UL)
                    return nullptr;
                ++at_;
            }
            auto node = std::make_shared<Node>();
            node->value = v;
            return node;
        }
        return nullptr;
    }

    std::string_view s_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

unsigned long Eval(const Node& e, unsigned long n)
{
    switch (e.op) {
    case Op::Number: return e.value;
    case Op::N: return n;
    case Op::Not: return Eval(*e.a, n) == 0;
    case Op::If: return Eval(*e.a, n) ? Eval(*e.b, n) : Eval(*e.c, n);
    case Op::And: return Eval(*e.a, n) && Eval(*e.b, n);
    case Op::Or: return Eval(*e.a, n) || Eval(*e.b, n);
    default: break;
    }
    const unsigned long a = Eval(*e.a, n), b = Eval(*e.b, n);
    switch (e.op) {
    case Op::Mul: return a * b;
    case Op::Div: return b ? a / b : 0;  // a broken rule picks a form, it does not trap
    case Op::Mod: return b ? a % b : 0;
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Lt: return a < b;
    case Op::Gt: return a > b;
    case Op::Le: return a <= b;
    case Op::Ge: return a >= b;
    case Op::Eq: return a == b;
    case Op::Ne: return a != b;
    default: return 0;
    }
}

// The value after "key=" up to the next ';' (or the end).
std::optional<std::string_view> Field(std::string_view header, std::string_view key)
{
    std::size_t at = 0;
    while ((at = header.find(key, at)) != std::string_view::npos) {
        const bool starts = at == 0 || header[at - 1] == ' ' || header[at - 1] == ';' || header[at - 1] == ':';
        std::size_t eq = at + key.size();
        while (eq < header.size() && header[eq] == ' ')
            ++eq;
        if (starts && eq < header.size() && header[eq] == '=') {
            const std::size_t end = header.find_first_of(";\n", eq + 1);
            return header.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1);
        }
        at += key.size();
    }
    return std::nullopt;
}

}  // namespace

PluralRule::PluralRule()
{
    auto one = std::make_shared<Node>();
    one->value = 1;
    expr_ = Make(Op::Ne, Make(Op::N), one);
}

std::optional<PluralRule> PluralRule::FromHeader(std::string_view header)
{
    const auto line = header.find("Plural-Forms:");
    if (line == std::string_view::npos)
        return std::nullopt;
    header = header.substr(line + 13);
    header = header.substr(0, header.find('\n'));
    const auto forms = Field(header, "nplurals");
    const auto plural = Field(header, "plural");
    if (!forms || !plural)
        return std::nullopt;
    int count = 0;
    for (char c : *forms) {
        if (c == ' ')
            continue;
        if (c < '0' || c > '9' || count > 100)
            return std::nullopt;
        count = count * 10 + (c - '0');
    }
    NodePtr expr = Parser(*plural).Whole();
    if (count < 1 || !expr)
        return std::nullopt;
    PluralRule rule;
    rule.forms_ = count;
    rule.expr_ = std::move(expr);
    return rule;
}

int PluralRule::FormFor(unsigned long n) const
{
    const unsigned long form = Eval(*expr_, n);
    return form < static_cast<unsigned long>(forms_) ? static_cast<int>(form) : 0;
}

}  // namespace text
