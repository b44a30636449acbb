/*
 * Checks include lines against a table of folders, each with a kind and the folders it may reach.
 * ParseRules turns the table's text into rules. CheckTree first collects the header names of the
 * Qt modules, then walks each rule's folder and gives every source file to the rule with the
 * longest matching folder. Angle-bracket includes are judged by the kind of that folder, quoted
 * ones by the folder they point into. Files are read as text line by line, so an included header
 * need not exist.
 */
#include "layering/LayeringCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace fx::layering {

namespace {

// Bare header names (<QWidget>) of a Qt module, so that they can be told apart by module.
std::set<std::string> HeadersOf(const fs::path& moduleDir)
{
    std::set<std::string> names;
    // With the error_code overload, a module folder that can't be opened gives an empty range, so
    // a Qt module that isn't installed adds no names instead of throwing.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(moduleDir, ec))
        if (entry.is_regular_file())
            names.insert(entry.path().filename().string());
    return names;
}

// Picks the longest matching folder: with rules for model and model/ui, "model/ui/A.h" belongs to
// model/ui. The result points into rules, and CheckTree compares these addresses, so the vector
// must stay unchanged meanwhile. Null means that no rule covers the path.
const FolderRule* RuleFor(const std::string& relPath, const std::vector<FolderRule>& rules)
{
    const FolderRule* best = nullptr;
    for (const auto& rule : rules) {
        // The slash keeps "model" from claiming a sibling such as "models/A.h".
        const std::string prefix = rule.folder + "/";
        if (relPath.rfind(prefix, 0) == 0 && (!best || rule.folder.size() > best->folder.size()))
            best = &rule;
    }
    return best;
}

// Names are compared whole, so reaching model does not grant model/ui; that needs its own entry or
// "*".
bool Reaches(const FolderRule& from, const std::string& target)
{
    return std::any_of(from.mayReach.begin(), from.mayReach.end(),
                       [&](const std::string& f) { return f == "*" || f == target; });
}

struct QtModules
{
    std::set<std::string> widgets; // QtWidgets, QtOpenGL, QtOpenGLWidgets
    std::set<std::string> gui;
};

// Returns the reason for a refusal, or an empty string when the include is allowed. Kinds other
// than core and model are not restricted here.
std::string ForbiddenSystemInclude(const std::string& header, const std::string& kind, const QtModules& qt)
{
    if (kind != "core" && kind != "model")
        return {};
    static const char* const widgetModules[] = {"QtWidgets", "QtOpenGL", "QtOpenGLWidgets", "QtPrintSupport",
                                                "QtSvgWidgets"};
    for (const char* module : widgetModules) {
        const std::string m(module);
        if (header == m || header.rfind(m + "/", 0) == 0)
            return "widget or OpenGL header in model-side code";
    }
    // These prefixes are recognised by spelling alone, whatever the Qt include folder holds.
    if (header.rfind("GL/", 0) == 0 || header.rfind("QOpenGL", 0) == 0)
        return "OpenGL header in model-side code";
    if (qt.widgets.count(header))
        return "widget or OpenGL header in model-side code";
    // Gui headers such as <QImage> are refused in core folders but pass in model ones.
    if (kind == "core" && (header == "QtGui" || header.rfind("QtGui/", 0) == 0 || qt.gui.count(header)))
        return "Qt Gui header in a Qt Core only folder";
    return {};
}

} // namespace

// Each row is a folder, a kind, then any number of reachable folders, split at white space: "a
// core b c" gives folder a, kind core and mayReach {b, c}. Rows with fewer than two words are
// dropped.
std::vector<FolderRule> ParseRules(const std::string& text)
{
    std::vector<FolderRule> rules;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        FolderRule rule;
        if (!(fields >> rule.folder >> rule.kind))
            continue;
        for (std::string reach; fields >> reach;)
            rule.mayReach.push_back(reach);
        rules.push_back(std::move(rule));
    }
    return rules;
}

std::vector<Violation> CheckTree(const fs::path& root, const std::vector<FolderRule>& rules,
                                 const fs::path& qtIncludeDir)
{
    QtModules qt;
    for (const char* module : {"QtWidgets", "QtOpenGL", "QtOpenGLWidgets", "QtPrintSupport", "QtSvgWidgets"}) {
        auto names = HeadersOf(qtIncludeDir / module);
        qt.widgets.insert(names.begin(), names.end());
    }
    qt.gui = HeadersOf(qtIncludeDir / "QtGui");

    // Group 1 is the opening delimiter, which selects the check below, and group 2 the header
    // path. Spaces may stand before and after the #.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Violation> violations;
    for (const auto& rule : rules) {
        const fs::path folder = root / rule.folder;
        // A row without a folder on disk is skipped, which lets small trees be checked against the
        // full table.
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp"))
                continue;
            // Forward slashes on every platform, as RuleFor matches prefixes ending in "/".
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            const FolderRule* own = RuleFor(rel, rules);
            if (own != &rule)
                continue; // checked under its more specific folder
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, includeLine))
                    continue;
                const std::string header = m[2];
                std::string reason;
                if (m[1] == "<") {
                    reason = ForbiddenSystemInclude(header, own->kind, qt);
                } else if (const FolderRule* target = RuleFor(header, rules)) {
                    if (target != own && !Reaches(*own, target->folder))
                        reason = own->folder + " may not include " + target->folder;
                }
                if (!reason.empty())
                    violations.push_back({rel, number, header, reason});
            }
        }
    }
    return violations;
}

} // namespace fx::layering
