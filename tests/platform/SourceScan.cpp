/*
 * Finds the string ids that C++ sources load, by scanning their text with patterns instead of
 * parsing it. CodeOnly first blanks comments and literals, then the scan collects named constants,
 * calls and function definitions, and from these works out which functions pass a parameter on to
 * a string loader. Uses and LoadedNames then read the id argument of each call to such a function,
 * as numbers with their places or as names by source. ProgramSources supplies the files to scan.
 * Positions and source indexes are shared between all steps, so neither the cleaned text nor the
 * order of the sources may change after the constructor.
 */
#include "SourceScan.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

// Overwrites characters with spaces and never removes any, so each position and line number still
// fits the original text. Line ends and the quotes around literals stay: "a(b" becomes a pair of
// quotes with three spaces between them, and its bracket no longer upsets the bracket matching.
QString CodeOnly(const QString& text)
{
    QString out = text;
    enum { code, line, block, str, chr } state = code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case code:
            if (c == u'/' && next == u'/')
                state = line;
            else if (c == u'/' && next == u'*')
                state = block;
            else if (c == u'"')
                state = str;
            else if (c == u'\'' && !(i > 0 && out[i - 1].isLetterOrNumber())) // not a digit separator
                state = chr;
            if (state == line || state == block)
                out[i] = u' ';
            break;
        case line:
            if (c == u'\n')
                state = code;
            else
                out[i] = u' ';
            break;
        case block:
            if (c == u'*' && next == u'/') {
                out[i] = out[i + 1] = u' ';
                ++i;
                state = code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        case str:
        case chr:
            if (c == u'\\') {
                // The escaped character is blanked together with its backslash, so an escaped
                // quote does not end the literal. An escaped line end is kept, for the line count.
                out[i] = u' ';
                if (i + 1 < out.size() && out[i + 1] != u'\n')
                    out[++i] = u' ';
            } else if ((state == str && c == u'"') || (state == chr && c == u'\'')) {
                state = code;
            } else if (c != u'\n') {
                out[i] = u' ';
            }
            break;
        }
    }
    return out;
}

// Expects open to be the index of an opening bracket. In f(a(b)) with open at 1 the depth goes 1,
// 2, 1, 0 and the answer is 6. Text that ends before the bracket closes gives -1.
qsizetype ClosingBracket(const QString& code, qsizetype open, QChar opening, QChar closing)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == opening)
            ++depth;
        else if (code[i] == closing && --depth == 0)
            return i;
    }
    return -1;
}

// Splits only at commas outside of brackets: "f(a, b), c" gives "f(a, b)" and "c". Empty text
// gives one empty part, so a call without arguments still has a list of size 1.
QStringList SplitArguments(const QString& arguments)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QChar c = arguments[i];
        if (c == u'(' || c == u'{' || c == u'[' || c == u'<')
            ++depth;
        else if (c == u')' || c == u'}' || c == u']' || c == u'>')
            --depth;
        else if (c == u',' && depth == 0) {
            parts << arguments.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << arguments.mid(start).trimmed();
    return parts;
}

namespace {

// Words that the pattern of a call would take for a function.
const std::set<QString> kNotFunctions = {"if", "for", "while", "switch", "catch", "return", "sizeof"};

} // namespace

CStringIdScan::CStringIdScan(std::vector<TSource> sources, std::map<QString, uint32_t> names)
    : m_constants(std::move(names))
{
    for (TSource& source : sources)
        m_sources.push_back({source.path, CodeOnly(source.text)});
    // The steps depend on this order: the loaders can be found only when the calls and definitions
    // of all sources are known, because a function defined in one file may be called in another.
    FindConstants();
    for (std::size_t s = 0; s < m_sources.size(); ++s)
        FindCallsAndDefinitions(s);
    FindLoaders();
}

std::vector<TIdUse> CStringIdScan::Uses() const
{
    std::vector<TIdUse> uses;
    // The same id at the same place is reported once, for example when both branches of a
    // conditional name it.
    const auto add = [&uses](uint32_t id, const QString& where) {
        for (const TIdUse& use : uses)
            if (use.id == id && use.where == where)
                return;
        uses.push_back({id, where});
    };
    for (const TCall& call : m_calls) {
        const auto loader = m_loaders.find(call.callee);
        if (loader == m_loaders.end() || loader->second >= call.arguments.size())
            continue;
        const TSource& source = m_sources[call.source];
        const QString where =
            QStringLiteral("%1:%2").arg(source.path).arg(source.text.left(call.position).count(u'\n') + 1);
        for (const QString& value : Choices(call.arguments[loader->second])) {
            bool literal = false;
            // Base 0 also reads hexadecimal numbers such as 0x10. A literal 0 is no id and is
            // dropped.
            const uint32_t id = value.toUInt(&literal, 0);
            if (literal && id != 0)
                add(id, where);
            else if (const auto constant = m_constants.find(value); constant != m_constants.end())
                add(constant->second, where);
        }
    }
    return uses;
}

// Names are returned as written, whether or not their value is known. Only the first character is
// tested, so an argument such as id + 1 comes back whole.
std::map<std::size_t, std::set<QString>> CStringIdScan::LoadedNames() const
{
    std::map<std::size_t, std::set<QString>> names;
    for (const TCall& call : m_calls) {
        const auto loader = m_loaders.find(call.callee);
        if (loader == m_loaders.end() || loader->second >= call.arguments.size())
            continue;
        for (const QString& value : Choices(call.arguments[loader->second]))
            if (!value.isEmpty() && (value[0].isLetter() || value[0] == u'_'))
                names[call.source].insert(value);
    }
    return names;
}

// A conditional argument yields all its parts, the condition included: "a ? X::kB : 3" gives a, X,
// an empty part, kB and 3. The empty part comes from the double colon, so callers must be ready
// for it.
QStringList CStringIdScan::Choices(const QString& argument)
{
    static const QRegularExpression choice(QStringLiteral("[?:]"));
    QStringList parts;
    for (const QString& part : Unwrapped(argument).split(choice))
        parts << part.trimmed();
    return parts;
}

// Named constants ("kStrAskToSave = 61444"), by name; a name given two values is left out.
void CStringIdScan::FindConstants()
{
    // The pattern takes plain decimal integers only: 0x10, 1.5 and 5u do not match.
    static const QRegularExpression definition(QStringLiteral(R"(\b(k\w+)\s*=\s*(\d+)\b(?!\s*[.\w]))"));
    // Ambiguous names are collected and erased after the loop. Erased at once, a name with the
    // values 1, 2 and 3 would be entered again by its third definition. Names given to the
    // constructor take part too, so a source that contradicts them removes them.
    std::set<QString> ambiguous;
    for (const TSource& source : m_sources)
        for (auto it = definition.globalMatch(source.text); it.hasNext();) {
            const auto match = it.next();
            const QString name = match.captured(1);
            const uint32_t value = match.captured(2).toUInt();
            const auto [pos, added] = m_constants.emplace(name, value);
            if (!added && pos->second != value)
                ambiguous.insert(name);
        }
    for (const QString& name : ambiguous)
        m_constants.erase(name);
    m_constants.erase(QString()); // (never a name)
}

// Every call with its arguments, and every function definition with its parameters' names.
void CStringIdScan::FindCallsAndDefinitions(std::size_t s)
{
    static const QRegularExpression opening(QStringLiteral(R"(\b(\w+)\s*\()"));
    static const QRegularExpression body(QStringLiteral(R"(\s*(?:const\s*)?(?:override\s*)?(?:noexcept\s*)?\{)"));
    static const QRegularExpression parameterName(QStringLiteral(R"(\s(\w+)\s*(?:=.*)?$)"));
    const QString& text = m_sources[s].text;
    for (auto it = opening.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString callee = match.captured(1);
        // Only the keyword is skipped. The search goes on right after its bracket, so the call in
        // if (LoadString(5)) is still found, as are calls nested in arguments.
        if (kNotFunctions.count(callee))
            continue;
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype close = ClosingBracket(text, open, u'(', u')');
        if (close < 0)
            continue;
        const QStringList arguments = SplitArguments(text.mid(open + 1, close - open - 1));
        // Anchoring demands that the body starts right after the closing bracket; otherwise the
        // next brace further down would turn a call into a definition. What has no body, a
        // declaration included, is stored as a call.
        const auto bodyStart = body.match(text, close + 1, QRegularExpression::NormalMatch,
                                          QRegularExpression::AnchorAtOffsetMatchOption);
        if (!bodyStart.hasMatch()) {
            m_calls.push_back({s, match.capturedStart(), callee.section(QStringLiteral("::"), -1), arguments});
            continue;
        }
        TDefinition definition{callee, {}, s, bodyStart.capturedEnd() - 1, 0};
        definition.end = ClosingBracket(text, definition.begin, u'{', u'}');
        // A parameter without a name keeps an empty place, so an index in this list is also the
        // index of the argument in a call.
        for (const QString& parameter : arguments) {
            const auto name = parameterName.match(parameter);
            definition.parameters << (name.hasMatch() ? name.captured(1) : QString());
        }
        if (definition.end > 0)
            m_definitions.push_back(definition);
    }
}

// Functions that hand a parameter on to a loader are loaders of that parameter too.
void CStringIdScan::FindLoaders()
{
    // The number is the index of the argument that holds the id. Rounds repeat until one adds
    // nothing: if Say(kind, id) calls Show(id) and Show(id) calls LoadString(id), the first round
    // adds Show with 0 and the second Say with 1. Each name is entered once, so the loop ends.
    m_loaders = {{QStringLiteral("LoadString"), 0}, {QStringLiteral("HasString"), 0},
                 {QStringLiteral("AfxMessageBox"), 2}, {QStringLiteral("DoMessageBox"), 2}};
    for (bool grew = true; grew;) {
        grew = false;
        for (const TCall& call : m_calls) {
            const auto loader = m_loaders.find(call.callee);
            if (loader == m_loaders.end() || loader->second >= call.arguments.size())
                continue;
            const QString argument = Unwrapped(call.arguments[loader->second]);
            for (const TDefinition& definition : m_definitions) {
                if (definition.source != call.source || call.position < definition.begin ||
                    call.position > definition.end || m_loaders.count(definition.name))
                    continue;
                // The argument must be exactly the parameter's name. The check for empty text
                // matters because unnamed parameters are stored as empty strings and would match
                // an empty argument.
                const qsizetype p = definition.parameters.indexOf(argument);
                if (p >= 0 && !argument.isEmpty()) {
                    m_loaders.emplace(definition.name, p);
                    grew = true;
                }
            }
        }
    }
}

// An argument without a cast around it or a qualifying scope before it.
QString CStringIdScan::Unwrapped(const QString& argument)
{
    // With this, static_cast<uint32_t>(X::kA) becomes kA.
    static const QRegularExpression cast(QStringLiteral(R"(^static_cast<\s*u?int\d+_t\s*>\s*\((.*)\)$)"));
    const auto match = cast.match(argument);
    const QString bare = match.hasMatch() ? match.captured(1).trimmed() : argument;
    // A conditional keeps its scopes, since cutting at the last double colon would turn "a ? X::kA
    // : X::kB" into kB and lose the first choice.
    return bare.contains(u'?') ? bare : bare.section(QStringLiteral("::"), -1);
}

std::vector<TSource> ProgramSources()
{
    std::vector<TSource> sources;
    const QString root = QStringLiteral(FX_SOURCE_DIR);
    for (QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // The extra 1 skips the slash after the root, which must therefore not end in one itself.
        const QString relative = path.mid(root.size() + 1);
        // The program's own folders: not the tests, the benchmarks, the stand-ins or build trees.
        if (relative.startsWith(u"tests/") || relative.startsWith(u"bench/") || relative.startsWith(u"standins/") ||
            relative.startsWith(u"build") || relative.startsWith(u'.'))
            continue;
        // A file that cannot be opened is left out without a message.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources.push_back({relative, QString::fromUtf8(file.readAll())});
    }
    return sources;
}

