// Reading the program's own sources as code, for the tests that check what the code says: comments
// and literals blanked out, calls split into arguments, and the string ids the code hands to the
// string loaders (LoadString, HasString, the message boxes' prompt id, and every function that hands
// one of its parameters on to one of those).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

struct TSource
{
    QString path;
    QString text;
};

struct TIdUse
{
    uint32_t id;
    QString where; // file:line
};

// Comments and the contents of string and character literals become blanks (line breaks stay),
// so neither can pass for code.
QString CodeOnly(const QString& text);
// The position of the bracket that closes the one at open, or -1 when it is not closed.
qsizetype ClosingBracket(const QString& code, qsizetype open, QChar opening, QChar closing);
// The arguments of a call, split at the commas outside brackets and templates' angle brackets.
QStringList SplitArguments(const QString& arguments);
// The program's own sources: not the tests, the benchmarks, the stand-ins or build trees.
std::vector<TSource> ProgramSources();

class CStringIdScan
{
public:
    // names: ids known by name beside the constants the sources declare (the generated ones).
    explicit CStringIdScan(std::vector<TSource> sources, std::map<QString, uint32_t> names = {});

    // Each id once per place that loads it.
    std::vector<TIdUse> Uses() const;
    // Function name, index of its string-id parameter.
    const std::map<QString, qsizetype>& Loaders() const { return m_loaders; }
    // The names a source hands to a loader, by source index.
    std::map<std::size_t, std::set<QString>> LoadedNames() const;
    // The sources with comments and literals blanked.
    const std::vector<TSource>& Code() const { return m_sources; }

private:
    struct TCall
    {
        std::size_t source;
        qsizetype position;
        QString callee;
        QStringList arguments;
    };

    struct TDefinition
    {
        QString name;
        QStringList parameters; // their names
        std::size_t source;
        qsizetype begin, end;   // the body
    };

    void FindConstants();
    void FindCallsAndDefinitions(std::size_t s);
    void FindLoaders();
    // The parts of a loader argument that can name an id ("a ? b : c" names two).
    static QStringList Choices(const QString& argument);
    static QString Unwrapped(const QString& argument);

    std::vector<TSource> m_sources;
    std::map<QString, uint32_t> m_constants;
    std::vector<TCall> m_calls;
    std::vector<TDefinition> m_definitions;
    std::map<QString, qsizetype> m_loaders;
};
