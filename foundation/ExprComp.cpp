/*
 * Compiles a formula's text into a postfix list of items, operands before their operator. Compile
 * runs three stages over the compiler's own buffers: Tokenize cuts the text into tokens and
 * collects constants and names, Parse orders them as postfix items while asking the callback about
 * names, and Emit copies the result into the caller's code. Tokens and items refer to constants
 * and names by index, so the buffers may grow freely. Syntax errors are thrown with a code and a
 * text position before Emit has touched the caller's code.
 */
#include "foundation/ExprComp.h"

#include "foundation/CLocaleNumbers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The position in this string is the token's index and, for the first five characters, also the
// item's operator index, so the order must agree with the tok constants and with TExprItem's
// operators.
constexpr const char kOperatorChars[] = "+-*/^(),";
// What may directly follow a number; anything else makes "2a" or "3x" an invalid constant.
constexpr const char kAfterNumber[] = "+-*/^(),;:?![]{}!~%&|<>=.";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsNameStart(char c)
{
    return IsLetter(c) || c == '_' || c == '$' || c == '#' || c == '@';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || IsDigit(c);
}

// Looks at index alone, so the answer has meaning only for items of kind op. Negate ranks with
// plus and minus, which makes -2^2 come out as -(2^2).
int OperatorPriority(const TExprItem& item)
{
    switch (item.index) {
    case TExprItem::plus:
    case TExprItem::minus:
    case TExprItem::negate:
        return 1;
    case TExprItem::times:
    case TExprItem::divide:
        return 2;
    case TExprItem::power:
        return 4;
    }
    return 0;
}

// Offsets are ints in tokens and exceptions; longer texts are refused outright.
constexpr size_t kMaxTextLength = static_cast<size_t>(std::numeric_limits<int>::max() / 2);

} // namespace

const char* TEEEBase::GetMessage() const
{
    return "Expression error";
}

const char* TExprComp::Exception::GetMessage() const
{
    static const char* const texts[] = {
        "internal expression compiler error",
        "invalid constant format",
        "invalid symbol",
        "invalid name format",
        "undefined variable name",
        "undefined function name",
        "missing operand",
        "missing operator",
        "misplaced operand",
    };
    // The code indexes the table, so the texts must stay in the order of the codes.
    if (m_code < 0 || m_code >= static_cast<int>(std::size(texts)))
        return texts[0];
    return texts[m_code];
}

void ThrowCompileError(int code, int position)
{
    throw TExprComp::Exception(code, position);
}

void TExprCode::Free()
{
    m_items.clear();
    m_constants.clear();
    m_nameOffsets.clear();
    m_nameText.clear();
    m_argumentCount = 0;
}

int TExprComp::NameCallback::ResolveVariable(const char*, int*)
{
    return keepName;
}

int TExprComp::NameCallback::ResolveFunction(const char*, int, int*)
{
    return keepName;
}

TExprComp::TExprComp() : m_callback(&m_defaultCallback) {}

TExprComp::~TExprComp() = default;

void TExprComp::SetNameCallback(NameCallback* callback)
{
    m_callback = callback ? callback : &m_defaultCallback;
}

void TExprComp::Compile(const char* text, TExprCode* code)
{
    // Cleared at the start rather than the end, because an earlier compilation may have thrown and
    // left its remains here.
    m_constants.clear();
    m_nameOffsets.clear();
    m_nameText.clear();
    m_tokens.clear();
    m_items.clear();
    m_depth = 0;
    // A null text counts as empty: it yields the end token alone, and Parse reports a missing
    // operand.
    const int count = Tokenize(text ? text : "", true);
    Parse(count, m_tokens.data());
    Emit(code);
}

int TExprComp::Tokenize(const char* text, bool appendEnd)
{
    if (std::strlen(text) > kMaxTextLength)
        ThrowCompileError(Exception::internalError, 0);
    const size_t before = m_tokens.size();
    int pos = 0;
    for (;;) {
        while (IsBlank(text[pos]))
            ++pos;
        const char c = text[pos];
        if (c == '\0')
            break;
        if (IsNameStart(c)) {
            pos = ReadName(text, pos);
        } else if (c == '.' || IsDigit(c)) {
            pos = ReadNumber(text, pos);
        } else if (const char* op = std::strchr(kOperatorChars, c)) {
            ++pos;
            m_tokens.push_back({Token::op, static_cast<int>(op - kOperatorChars), pos});
        } else {
            ThrowCompileError(Exception::invalidSymbol, pos);
        }
    }
    // The parser reads tokens without checking bounds and relies on this one to stop it. Its
    // position is 0, so the operand missing at the end of 2+ is reported at 0.
    if (appendEnd)
        m_tokens.push_back({Token::end, 0, 0});
    return static_cast<int>(m_tokens.size() - before);
}

int TExprComp::ReadName(const char* text, int pos)
{
    int end = pos;
    while (IsNameChar(text[end]))
        ++end;
    const int index = AddName(text + pos, end - pos);
    if (index < 0)
        ThrowCompileError(Exception::invalidName, end);
    m_tokens.push_back({Token::name, index, end});
    return end;
}

int TExprComp::ReadNumber(const char* text, int pos)
{
    const char* start = text + pos;
    char* stop = nullptr;
    double value = 0;
    // strtoull sets errno on overflow but does not clear it, so an old ERANGE would pass for a
    // failure here.
    errno = 0;
    // Only 0x goes to strtoull, so 010 is read as decimal 10. For 0x without digits just the 0 is
    // consumed, and the x left over is refused below.
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
        const unsigned long long v = std::strtoull(start, &stop, 0);
        if (errno == ERANGE)
            ThrowCompileError(Exception::invalidConstant, pos);
        value = static_cast<double>(v);
    } else {
        value = fx::StrToDoubleC(start, &stop);
    }
    if (stop == start)
        ThrowCompileError(Exception::invalidConstant, pos);
    // A listed character passes even when it is no operator: 2? fails in Tokenize as an invalid
    // symbol, and 1.2.3 becomes 1.2 and .3, which the parser rejects for the missing operator.
    const char next = *stop;
    if (next != '\0' && !IsBlank(next) && !std::strchr(kAfterNumber, next))
        ThrowCompileError(Exception::invalidConstant, pos);
    const int end = pos + static_cast<int>(stop - start);
    m_tokens.push_back({Token::number, AddConstant(value), end});
    return end;
}

int TExprComp::AddConstant(double value)
{
    for (size_t i = 0; i < m_constants.size(); ++i) {
        // Bytes are compared, not values: 2 and 2.0 share an entry, while 0.0 and -0.0 would not.
        if (std::memcmp(&m_constants[i], &value, sizeof value) == 0)
            return static_cast<int>(i);
    }
    m_constants.push_back(value);
    return static_cast<int>(m_constants.size() - 1);
}

int TExprComp::AddName(const char* name, int length)
{
    if (length <= 0)
        return -1;
    for (size_t i = 0; i < m_nameOffsets.size(); ++i) {
        const char* known = NameAt(static_cast<int>(i));
        // The check for the terminator keeps ab from matching a stored abc.
        if (std::strncmp(known, name, static_cast<size_t>(length)) == 0 && known[length] == '\0')
            return static_cast<int>(i);
    }
    m_nameOffsets.push_back(static_cast<int>(m_nameText.size()));
    m_nameText.append(name, static_cast<size_t>(length));
    m_nameText.push_back('\0');
    return static_cast<int>(m_nameOffsets.size() - 1);
}

void TExprComp::InsertItem(std::vector<TExprItem>& items, int position, const TExprItem& item)
{
    if (position < 0)
        position = 0;
    if (position >= static_cast<int>(items.size()))
        items.push_back(item);
    else
        items.insert(items.begin() + position, item);
}

void TExprComp::InsertItems(std::vector<TExprItem>& items, int position,
                            const std::vector<TExprItem>& more)
{
    if (position < 0)
        position = 0;
    if (position >= static_cast<int>(items.size()))
        AppendItems(items, more);
    else
        items.insert(items.begin() + position, more.begin(), more.end());
}

void TExprComp::AppendItems(std::vector<TExprItem>& items, const std::vector<TExprItem>& more)
{
    items.insert(items.end(), more.begin(), more.end());
}

bool TExprComp::IsOperatorToken(int cursor, int op) const
{
    const Token& t = m_tokens[static_cast<size_t>(cursor)];
    return t.kind == Token::op && t.index == op;
}

void TExprComp::Parse(int tokenCount, const Token* tokens)
{
    if (tokenCount <= 0)
        ThrowCompileError(Exception::missingOperand, 0);
    // Tokens from elsewhere replace the compiler's own and must also finish with the end token,
    // since the cursor is not checked against tokenCount.
    if (tokens != m_tokens.data())
        m_tokens.assign(tokens, tokens + tokenCount);
    int cursor = 0;
    ParseExpression(m_items, &cursor);
    const Token& stop = m_tokens[static_cast<size_t>(cursor)];
    // An expression also stops at a closing bracket or a comma, so 1) and 1,2 end here with an
    // error.
    if (stop.kind != Token::end)
        ThrowCompileError(Exception::internalError, stop.endOffset);
}

// Builds postfix order by inserting into the list instead of keeping an operator stack. The next
// operand goes in at p: before p stands finished output, from p on the operators whose right
// operand may still grow, innermost first. operandRead tells whether an operator or an operand is
// due. Reading stops at the end token, a comma or a closing bracket, which is left for the caller
// to check, and the number of items added is returned.
int TExprComp::ParseExpression(std::vector<TExprItem>& items, int* cursor)
{
    struct DepthGuard
    {
        int& depth;
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
    } guard(m_depth);
    if (m_depth > kMaxNesting)
        ThrowCompileError(Exception::internalError, m_tokens[static_cast<size_t>(*cursor)].endOffset);

    const int start = static_cast<int>(items.size());
    int p = start;
    bool operandRead = false;

    // Reads a parenthesised expression or one argument into its own list.
    auto readSub = [&](std::vector<TExprItem>& sub) {
        ParseExpression(sub, cursor);
        if (sub.empty())
            ThrowCompileError(Exception::internalError,
                              m_tokens[static_cast<size_t>(*cursor)].endOffset);
    };

    for (;;) {
        const Token tok = m_tokens[static_cast<size_t>(*cursor)];
        const bool isClose = tok.kind == Token::op && (tok.index == tokClose || tok.index == tokComma);
        if (tok.kind == Token::end || isClose) {
            if (!operandRead)
                ThrowCompileError(Exception::missingOperand, tok.endOffset);
            return static_cast<int>(items.size()) - start;
        }

        if (tok.kind == Token::number) {
            if (operandRead)
                ThrowCompileError(Exception::missingOperator, tok.endOffset);
            InsertItem(items, p++, {TExprItem::constant, 0, tok.index});
            operandRead = true;
            ++*cursor;
            continue;
        }

        if (tok.kind == Token::name) {
            if (operandRead)
                ThrowCompileError(Exception::missingOperator, tok.endOffset);
            // The pointer stays valid through nested arguments, because names are added only while
            // tokenizing.
            const char* name = NameAt(tok.index);
            ++*cursor;
            if (!IsOperatorToken(*cursor, tokOpen)) {
                int id = 0;
                const int answer = m_callback->ResolveVariable(name, &id);
                TExprItem item{};
                // An argument id must leave room for the id + 1 that Emit computes, hence its
                // upper bound.
                if (answer == NameCallback::keepName)
                    item = {TExprItem::variableByName, 0, tok.index};
                else if (answer == NameCallback::bindId)
                    item = {TExprItem::variableById, 0, id};
                else if (answer == NameCallback::bindArgument && id >= 0 &&
                         id < std::numeric_limits<int>::max())
                    item = {TExprItem::argument, 0, id};
                else // a callback answer with no meaning
                    ThrowCompileError(Exception::internalError, tok.endOffset);
                InsertItem(items, p++, item);
                operandRead = true;
                continue;
            }
            // A function call: one or more arguments, each a non-empty expression.
            ++*cursor;
            std::vector<TExprItem> args;
            int argCount = 0;
            for (;;) {
                std::vector<TExprItem> arg;
                readSub(arg);
                AppendItems(args, arg);
                ++argCount;
                if (IsOperatorToken(*cursor, tokClose))
                    break;
                if (!IsOperatorToken(*cursor, tokComma))
                    ThrowCompileError(Exception::internalError,
                                      m_tokens[static_cast<size_t>(*cursor)].endOffset);
                ++*cursor;
            }
            ++*cursor; // past ")"
            // Arguments come first, in order, then the function: f(1,2) gives 1 2 f with argCount
            // 2. The callback is asked after them because it needs the count, so inner functions
            // are resolved before outer ones.
            InsertItems(items, p, args);
            p += static_cast<int>(args.size());
            int id = 0;
            const int answer = m_callback->ResolveFunction(name, argCount, &id);
            TExprItem item{};
            if (answer == NameCallback::keepName)
                item = {TExprItem::functionByName, argCount, tok.index};
            else if (answer == NameCallback::bindId)
                item = {TExprItem::functionById, argCount, id};
            else
                ThrowCompileError(Exception::internalError, tok.endOffset);
            InsertItem(items, p++, item);
            operandRead = true;
            continue;
        }

        // An operator token.
        if (tok.index == tokOpen) {
            if (operandRead)
                ThrowCompileError(Exception::missingOperator, tok.endOffset);
            ++*cursor;
            std::vector<TExprItem> sub;
            readSub(sub);
            if (!IsOperatorToken(*cursor, tokClose))
                ThrowCompileError(Exception::internalError,
                                  m_tokens[static_cast<size_t>(*cursor)].endOffset);
            ++*cursor;
            InsertItems(items, p, sub);
            // Stepping past the whole group shuts later operators out of it: (1+2)*3 gives 1 2 + 3
            // *.
            p += static_cast<int>(sub.size());
            operandRead = true;
            continue;
        }

        ++*cursor;
        TExprItem item{};
        if (operandRead) {
            item = {TExprItem::op, 2, tok.index};
        } else if (tok.index == tokPlus) {
            continue; // unary plus
        } else if (tok.index == tokMinus) {
            item = {TExprItem::op, 1, TExprItem::negate};
        } else {
            ThrowCompileError(Exception::internalError, tok.endOffset);
        }
        // Move left over operators that bind less tightly; unary minus goes before any.
        const bool unary = item.argCount == 1;
        const int priority = OperatorPriority(item);
        // In 1+2*3 the list is 1 2 + with p at 2 when * arrives. The + ranks lower, so * goes in
        // at 2 and then 3 before it, giving 1 2 3 * +. In 1-2-3 the equal rank stops the move, so
        // the first minus is done first; ^ groups from the left the same way, and 2^3^2 is
        // (2^3)^2.
        int pos = static_cast<int>(items.size());
        while (pos > p) {
            const TExprItem& left = items[static_cast<size_t>(pos - 1)];
            if (left.kind != TExprItem::op || (!unary && OperatorPriority(left) >= priority))
                break;
            --pos;
        }
        InsertItem(items, pos, item);
        // A binary operator's right operand goes just before it. For a unary minus p is already
        // that place: 2*-3 goes from 2 * to 2 negate * and then to 2 3 negate *.
        if (!unary)
            p = pos;
        operandRead = false;
    }
}

void TExprComp::Emit(TExprCode* code)
{
    code->Free();
    code->m_items = m_items;
    code->m_constants = m_constants;
    // Names that the callback bound are not copied, so the kept ones get new indexes in order of
    // first use: if a is bound in a+b, b moves from 1 to 0. A variable and a function of the same
    // spelling share one entry.
    std::vector<int> renumbered(m_nameOffsets.size(), -1);
    for (TExprItem& item : code->m_items) {
        if (item.kind == TExprItem::variableByName || item.kind == TExprItem::functionByName) {
            int& slot = renumbered[static_cast<size_t>(item.index)];
            if (slot < 0) {
                slot = code->GetNameCount();
                code->m_nameOffsets.push_back(static_cast<int>(code->m_nameText.size()));
                code->m_nameText.append(NameAt(item.index));
                code->m_nameText.push_back('\0');
            }
            item.index = slot;
        } else if (item.kind == TExprItem::argument && item.index + 1 > code->m_argumentCount) {
            // The highest index used sets the count: arguments 0 and 2 alone give 3.
            code->m_argumentCount = item.index + 1;
        }
    }
}
