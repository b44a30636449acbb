// The layering of the source tree, and the checker itself on small trees that break it.
#include "layering/LayeringCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace fx::layering;

namespace {

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scratch trees are judged by the same table as the real source tree, so changing a row in it
// can change the outcome of the cases below.
std::vector<FolderRule> ProjectRules()
{
    return ParseRules(ReadFile(fs::path(FX_SOURCE_DIR) / "tests/layering/allowed.txt"));
}

// Gives one line per violation for the failure message, for example "model/Node.h:2: QWidget: "
// followed by the reason.
std::string Describe(const std::vector<Violation>& violations)
{
    std::string text;
    for (const auto& v : violations)
        text += v.file + ":" + std::to_string(v.line) + ": " + v.include + ": " + v.reason + "\n";
    return text;
}

// Gives each test its own tree in the temporary folder. Tests fill it with Write, then run Check
// on it; the tree is removed before and after each test.
class ScratchTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a '/', which would leave the folder above behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // "TheInclude/0" becomes "TheInclude-0", a single folder that TearDown can remove whole.
        std::replace(name.begin(), name.end(), '/', '-');
        // The process id keeps test programs running at the same time out of each other's trees.
        root = fs::temp_directory_path() / ("fx-layering-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text)
    {
        // An output stream doesn't create folders, so the missing ones are made first, including
        // root itself, which SetUp only clears.
        fs::create_directories((root / rel).parent_path());
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Check reads it.
        std::ofstream(root / rel) << text;
    }
    std::vector<Violation> Check() { return CheckTree(root, ProjectRules(), FX_QT_INCLUDE_DIR); }
    fs::path root;
};

} // namespace

// Runs the checker on the real sources; a failure lists every offending include.
TEST(Layering, SourceTreeFollowsTheTable)
{
    const auto violations = CheckTree(FX_SOURCE_DIR, ProjectRules(), FX_QT_INCLUDE_DIR);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

// One case: the file to create, relative to the tree's root, and the single include line that must
// be refused there.
struct BadInclude
{
    const char* file;
    const char* line;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the namespace of BadInclude.
void PrintTo(const BadInclude& bad, std::ostream* os)
{
    *os << bad.file << ": " << bad.line;
}

class LayeringRefuses : public ScratchTree, public ::testing::WithParamInterface<BadInclude>
{
};

TEST_P(LayeringRefuses, TheInclude)
{
    Write(GetParam().file, std::string("// x\n") + GetParam().line + "\n");
    const auto violations = Check();
    // An assertion that stops the test, since the next line reads element 0. Exactly one also
    // means that a file under nested rules, such as solver/ui, is not reported twice.
    ASSERT_EQ(violations.size(), 1u) << Describe(violations);
    EXPECT_EQ(violations[0].line, 2);
}

// Only the including file is written; the headers named here don't exist in the tree. The cases
// cover bare and module-qualified Qt names, OpenGL prefixes, spaces around the #, and quoted
// includes that point to a folder the table doesn't allow.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayeringRefuses,
    ::testing::Values(BadInclude{"model/Node.h", "#include <QWidget>"},
                      BadInclude{"model/Node.h", "#include <QtWidgets/QDialog>"},
                      BadInclude{"foundation/Units.cpp", "#include <QOpenGLWidget>"},
                      BadInclude{"foundation/Units.cpp", "#include <GL/glu.h>"},
                      BadInclude{"model/Look.cpp", "  #  include <QtOpenGL/QOpenGLTexture>"},
                      BadInclude{"platform/Archive.cpp", "#include <QImage>"},
                      BadInclude{"platform/Archive.cpp", "#include \"foundation/Units.h\""},
                      BadInclude{"foundation/Units.h", "#include \"model/Node.h\""},
                      BadInclude{"model/Node.cpp", "#include \"app/MainWindow.h\""},
                      // The window library points down too: nothing below the shell includes it.
                      BadInclude{"views/ProjView.cpp", "#include \"app/AppObj.h\""},
                      BadInclude{"solver/ui/MonitorWnd.h", "#include \"app/FrameParts.h\""},
                      BadInclude{"dialogs/PaintingCombo.cpp", "#include \"views/3DView.h\""},
                      BadInclude{"foundation/ui/DlgBuilder.cpp", "#include \"dialogs/UpDownArrows.h\""},
                      BadInclude{"views/3DView.cpp", "#include \"solver/ui/MonitorWnd.h\""},
                      // The window host is the windows' own: the model side never asks it.
                      BadInclude{"document/FernixDoc.cpp", "#include \"foundation/ui/WindowHost.h\""},
                      BadInclude{"solver/SolverLaunch.cpp", "#include \"foundation/ui/WindowHost.h\""},
                      BadInclude{"checks/ModelCheck.cpp", "#include \"foundation/ui/WindowHost.h\""},
                      BadInclude{"model/services/UiOperations.cpp", "#include \"foundation/ui/WindowHost.h\""}));

// The counterpart to the refusals: one tree of permitted includes must give no violation at all.
TEST_F(ScratchTree, AllowsDownwardAndUiIncludes)
{
    // <QColor> is a Gui header, so this passes only while the table gives foundation a kind other
    // than core.
    Write("foundation/Units.h", "#include \"platform/Archive.h\"\n#include <QColor>\n#include <vector>\n");
    // "Node.h" has no folder in its path, so no rule applies to it.
    Write("model/Node.cpp", "#include \"foundation/Units.h\"\n#include \"Node.h\"\n");
    // <QMainWindow> is accepted here because app is neither of kind core nor model; the same holds
    // for <QOpenGLWidget> in views.
    Write("app/MainWindow.cpp", "#include <QMainWindow>\n#include \"model/Node.h\"\n#include \"solver/ui/Monitor.h\"\n");
    Write("solver/ui/Monitor.cpp", "#include \"views/FrameParts.h\"\n#include \"dialogs/UpDownArrows.h\"\n");
    Write("views/3DView.cpp", "#include \"dialogs/PaintingCombo.h\"\n#include \"foundation/ui/DialogBase.h\"\n"
                              "#include \"document/FernixDoc.h\"\n#include <QOpenGLWidget>\n");
    Write("dialogs/PaintingCombo.cpp", "#include \"foundation/ui/DialogBase.h\"\n#include \"model/looks/Texture.h\"\n");
    const auto violations = Check();
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}
