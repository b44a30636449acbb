// The formula compiler: turns the text of a small formula ("2*pi*r^2", "max(a, b+1)") into
// postfix code that TExprEval runs. Names are bound by a callback of the formula's user.
#pragma once

#include <exception>
#include <string>
#include <vector>

// Common base of the formula language's exceptions; callers that only need "the formula is
// invalid" catch this.
class TEEEBase : public std::exception
{
public:
    virtual const char* GetMessage() const;
    const char* what() const noexcept override { return GetMessage(); }
};

// One postfix instruction.
struct TExprItem
{
    enum Kind : int {
        constant = 0,         // index: constant
        op = 1,               // argCount 2 (binary) or 1 (unary minus); index: TExprItem::Operator
        variableByName = 2,   // index: name
        variableById = 3,     // index: id given by the name callback
        functionByName = 4,   // argCount: arguments; index: name
        functionById = 5,     // argCount: arguments; index: id given by the name callback
        argument = 6,         // index: argument slot given by the name callback
    };
    enum Operator : int { plus = 0, minus = 1, times = 2, divide = 3, power = 4, negate = 5 };

    int kind;
    int argCount;
    int index;

    bool operator==(const TExprItem&) const = default;
};

// Compiled formula, owned by the caller; it outlives the compiler that filled it.
class TExprCode
{
public:
    std::vector<TExprItem> m_items;
    std::vector<double> m_constants;
    // Only the names used by by-name items, in order of first use; m_nameOffsets[i] is where
    // name i starts in m_nameText, each name ended by a NUL.
    std::vector<int> m_nameOffsets;
    std::string m_nameText;
    // The largest argument slot used plus one (0 when none).
    int m_argumentCount = 0;

    void Free();

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetConstantCount() const { return static_cast<int>(m_constants.size()); }
    int GetNameCount() const { return static_cast<int>(m_nameOffsets.size()); }
    // Name i (0 <= i < GetNameCount()).
    const char* GetName(int i) const { return m_nameText.c_str() + m_nameOffsets[i]; }
};

class TExprComp
{
public:
    // Binds names at compile time. The default keeps every name to be resolved by name when the
    // code runs.
    class NameCallback
    {
    public:
        enum VariableAnswer : int { keepName = 0, bindId = 1, bindArgument = 2 };
        virtual ~NameCallback() = default;
        // keepName, bindId (the id written to *id) or bindArgument (the slot written to *id).
        virtual int ResolveVariable(const char* name, int* id);
        // keepName, or bindId with the id written to *id.
        virtual int ResolveFunction(const char* name, int argumentCount, int* id);
    };

    class Exception : public TEEEBase
    {
    public:
        enum Code : int {
            internalError = 0,
            invalidConstant = 1,
            invalidSymbol = 2,
            invalidName = 3,
            undefinedVariable = 4,
            undefinedFunction = 5,
            missingOperand = 6,
            missingOperator = 7,
            misplacedOperand = 8,
        };
        Exception(int code, int position) : m_code(code), m_position(position) {}
        const char* GetMessage() const override;

        int m_code;
        int m_position; // offset into the text
    };

    // A token: its kind, its index (constant, name or operator) and the offset just past it.
    struct Token
    {
        enum Kind : int { end = 0, number = 1, name = 2, op = 3 };
        int kind;
        int index;
        int endOffset;
    };

    // Token operator indices.
    enum TokenOperator : int {
        tokPlus = 0, tokMinus = 1, tokTimes = 2, tokDivide = 3, tokPower = 4,
        tokOpen = 5, tokClose = 6, tokComma = 7,
    };

    // Parentheses and argument lists nested deeper than this are refused, so a hostile formula
    // can't overflow the stack.
    static constexpr int kMaxNesting = 200;

    TExprComp();
    virtual ~TExprComp();
    TExprComp(const TExprComp&) = delete;
    TExprComp& operator=(const TExprComp&) = delete;

    // The callback is not owned; null restores the default.
    void SetNameCallback(NameCallback* callback);

    // Compiles text into code, replacing what code held. Throws TExprComp::Exception.
    virtual void Compile(const char* text, TExprCode* code);

protected:
    virtual void Parse(int tokenCount, const Token* tokens);
    virtual int Tokenize(const char* text, bool appendEnd);
    virtual void Emit(TExprCode* code);

    // Reads one expression from the token at *cursor up to ")", "," or the end at its own level;
    // adds its postfix items to items and answers their number.
    int ParseExpression(std::vector<TExprItem>& items, int* cursor);

    // Read a name or a number starting at text[pos]; answer the offset just past it.
    int ReadName(const char* text, int pos);
    int ReadNumber(const char* text, int pos);
    int AddConstant(double value);
    int AddName(const char* name, int length);
    static void InsertItem(std::vector<TExprItem>& items, int position, const TExprItem& item);
    static void InsertItems(std::vector<TExprItem>& items, int position,
                            const std::vector<TExprItem>& more);
    static void AppendItems(std::vector<TExprItem>& items, const std::vector<TExprItem>& more);
    bool IsOperatorToken(int cursor, int op) const;

    std::vector<double> m_constants;
    std::vector<int> m_nameOffsets;
    std::string m_nameText;
    std::vector<Token> m_tokens;
    std::vector<TExprItem> m_items;

private:
    const char* NameAt(int index) const { return m_nameText.c_str() + m_nameOffsets[index]; }

    NameCallback m_defaultCallback;
    NameCallback* m_callback;
    int m_depth = 0;
};

[[noreturn]] void ThrowCompileError(int code, int position);
