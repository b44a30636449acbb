// Reads every #include of a source tree and reports those that break the table of allowed pairs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fx::layering {

struct FolderRule
{
    std::string folder;                // "model", "model/ui"
    std::string kind;                  // core, model, ui, test
    std::vector<std::string> mayReach; // folders, or "*" for any
};

struct Violation
{
    std::string file;
    int line = 0;
    std::string include;
    std::string reason;
};

std::vector<FolderRule> ParseRules(const std::string& text);

// qtIncludeDir holds QtWidgets/, QtGui/ … and decides which bare <QName> headers are widget,
// OpenGL or Gui headers.
std::vector<Violation> CheckTree(const std::filesystem::path& root, const std::vector<FolderRule>& rules,
                                 const std::filesystem::path& qtIncludeDir);

} // namespace fx::layering
