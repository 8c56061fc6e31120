#include "library/batch/metric_filter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace korvane_tool {

struct MetricFilter::Node {
  enum class Kind { Number, Name, Not, And, Or, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
  Kind kind = Kind::Number;
  double number = 0;
  std::string name;
  std::shared_ptr<const Node> left, right;
};

namespace {

using Node = MetricFilter::Node;
using NodePtr = std::shared_ptr<const Node>;

// Expressions deeper than this are refused rather than risk the stack; no real filter nests so.
constexpr int kMaxDepth = 64;

struct Token {
  enum class Kind { End, Number, Word, Operator, Open, Close };
  Kind kind = Kind::End;
  std::string text;
  std::size_t at = 0;
};

class Parser {
 public:
  Parser(std::string_view text, const std::vector<std::string>& names, std::vector<std::string>& used)
      : text_(text), names_(names), used_(used) {
    Advance();
  }

  NodePtr Whole(std::string& problem) {
    NodePtr root = Or(0);
    if (root && token_.kind != Token::Kind::End) Fail("unexpected \"" + token_.text + "\"");
    if (!problem_.empty()) {
      problem = problem_;
      return nullptr;
    }
    return root;
  }

 private:
  void Fail(const std::string& why) {
    if (problem_.empty()) problem_ = why + " at character " + std::to_string(token_.at + 1);
  }

  void Advance() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    token_ = Token{};
    token_.at = pos_;
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    const auto take = [&](Token::Kind kind, std::size_t length) {
      token_.kind = kind;
      token_.text = std::string(text_.substr(pos_, length));
      pos_ += length;
    };
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t end = pos_;
      while (end < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_'))
        ++end;
      return take(Token::Kind::Word, end - pos_);
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-') {
      std::size_t end = pos_ + 1;
      while (end < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[end])) || text_[end] == '.' ||
              text_[end] == 'e' || text_[end] == 'E' ||
              ((text_[end] == '-' || text_[end] == '+') && (text_[end - 1] == 'e' || text_[end - 1] == 'E'))))
        ++end;
      return take(Token::Kind::Number, end - pos_);
    }
    if (c == '(') return take(Token::Kind::Open, 1);
    if (c == ')') return take(Token::Kind::Close, 1);
    for (const char* op : {"<=", ">=", "==", "!=", "<", ">"}) {
      const std::string_view o(op);
      if (text_.substr(pos_, o.size()) == o) return take(Token::Kind::Operator, o.size());
    }
    take(Token::Kind::Operator, 1);
    Fail("unexpected \"" + token_.text + "\"");
  }

  bool IsWord(const char* word) const { return token_.kind == Token::Kind::Word && token_.text == word; }

  NodePtr Join(Node::Kind kind, NodePtr left, NodePtr right) {
    if (!left || !right) return nullptr;
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->left = std::move(left);
    n->right = std::move(right);
    return n;
  }

  NodePtr Or(int depth) {
    NodePtr left = And(depth);
    while (left && IsWord("or")) {
      Advance();
      left = Join(Node::Kind::Or, left, And(depth));
    }
    return left;
  }

  NodePtr And(int depth) {
    NodePtr left = Factor(depth);
    while (left && IsWord("and")) {
      Advance();
      left = Join(Node::Kind::And, left, Factor(depth));
    }
    return left;
  }

  NodePtr Factor(int depth) {
    if (depth > kMaxDepth) {
      Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
      return nullptr;
    }
    if (IsWord("not")) {
      Advance();
      NodePtr inner = Factor(depth + 1);
      if (!inner) return nullptr;
      auto n = std::make_shared<Node>();
      n->kind = Node::Kind::Not;
      n->left = std::move(inner);
      return n;
    }
    if (token_.kind == Token::Kind::Open) {
      Advance();
      NodePtr inner = Or(depth + 1);
      if (!inner) return nullptr;
      if (token_.kind != Token::Kind::Close) {
        Fail(token_.kind == Token::Kind::End ? "missing \")\""
                                             : "expected \")\", found \"" + token_.text + "\"");
        return nullptr;
      }
      Advance();
      return inner;
    }
    NodePtr left = Value();
    if (!left || token_.kind != Token::Kind::Operator) return left;
    static const std::pair<const char*, Node::Kind> kComparisons[] = {
        {"<", Node::Kind::Less},          {"<=", Node::Kind::LessEqual}, {">", Node::Kind::Greater},
        {">=", Node::Kind::GreaterEqual}, {"==", Node::Kind::Equal},     {"!=", Node::Kind::NotEqual}};
    Node::Kind kind = Node::Kind::Equal;
    for (const auto& [text, k] : kComparisons)
      if (token_.text == text) kind = k;
    Advance();
    return Join(kind, left, Value());
  }

  NodePtr Value() {
    auto n = std::make_shared<Node>();
    if (token_.kind == Token::Kind::Number) {
      const char* first = token_.text.data();
      const char* last = first + token_.text.size();
      const auto [end, ec] = std::from_chars(first, last, n->number);
      if (ec != std::errc() || end != last) {
        Fail("\"" + token_.text + "\" is not a number");
        return nullptr;
      }
      n->kind = Node::Kind::Number;
      Advance();
      return n;
    }
    if (token_.kind == Token::Kind::Word && !IsWord("and") && !IsWord("or") && !IsWord("not")) {
      if (std::find(names_.begin(), names_.end(), token_.text) == names_.end()) {
        Fail("unknown metric \"" + token_.text + "\"");
        return nullptr;
      }
      n->kind = Node::Kind::Name;
      n->name = token_.text;
      if (std::find(used_.begin(), used_.end(), n->name) == used_.end()) used_.push_back(n->name);
      Advance();
      return n;
    }
    Fail(token_.kind == Token::Kind::End ? "expected a metric or a number, found the end"
                                         : "expected a metric or a number, found \"" + token_.text + "\"");
    return nullptr;
  }

  std::string_view text_;
  const std::vector<std::string>& names_;
  std::vector<std::string>& used_;
  std::size_t pos_ = 0;
  Token token_;
  std::string problem_;
};

double Evaluate(const Node& n, const std::function<double(const std::string&)>& lookup) {
  using K = Node::Kind;
  switch (n.kind) {
    case K::Number:
      return n.number;
    case K::Name:
      return lookup(n.name);
    case K::Not:
      return Evaluate(*n.left, lookup) == 0 ? 1 : 0;
    case K::And:
      return Evaluate(*n.left, lookup) != 0 && Evaluate(*n.right, lookup) != 0 ? 1 : 0;
    case K::Or:
      return Evaluate(*n.left, lookup) != 0 || Evaluate(*n.right, lookup) != 0 ? 1 : 0;
    default:
      break;
  }
  const double a = Evaluate(*n.left, lookup), b = Evaluate(*n.right, lookup);
  switch (n.kind) {
    case K::Less:
      return a < b;
    case K::LessEqual:
      return a <= b;
    case K::Greater:
      return a > b;
    case K::GreaterEqual:
      return a >= b;
    case K::Equal:
      return a == b;
    default:
      return a != b;
  }
}

}  // namespace

std::optional<MetricFilter> MetricFilter::Parse(std::string_view text, const std::vector<std::string>& names,
                                                std::string& problem) {
  MetricFilter filter;
  Parser parser(text, names, filter.names_);
  std::string why;
  filter.root_ = parser.Whole(why);
  if (!filter.root_) {
    // A long expression is quoted by its start only: the position names the place.
    const std::string quoted =
        text.size() > 120 ? std::string(text.substr(0, 120)) + "..." : std::string(text);
    problem = "--where: " + why + " in \"" + quoted + "\"";
    return std::nullopt;
  }
  return filter;
}

bool MetricFilter::Passes(const std::function<double(const std::string&)>& lookup) const {
  return Evaluate(*root_, lookup) != 0;
}

}  // namespace korvane_tool
