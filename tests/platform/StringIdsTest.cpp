// Every string id the program's sources load is in the string table, so no prompt or label comes
// up blank. The ids are found in the source text: literal, generated or named-constant arguments of
// LoadString, HasString and the message boxes' prompt id, and of every function that hands one of
// its parameters on to one of those.
#include "SourceScan.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(StringIds, TheScanFindsEachWayAnIdIsLoaded)
{
    const CStringIdScan scan({{QStringLiteral("a.cpp"), QStringLiteral(R"src(
namespace { constexpr uint32_t kStrAsk = 61444; constexpr uint32_t kStrOther = 705; }
static const double kRatio = 2.5;
int Message(uint32_t id, uint32_t type = MB_OK) { return AfxMessageBox(LoadString(id), type, id); }
QString Titled(const QString& prefix, uint32_t titleId) { return prefix + LoadString(static_cast<uint32_t>(titleId)); }
void Use(bool b)
{
    LoadString(700);                            // a literal
    AfxMessageBox(text, MB_YESNO, kStrAsk);     // the prompt id, by name
    Message(1523, MB_YESNO);                    // a function that hands its id on
    Titled(QStringLiteral("LoadString(9)"), b ? 1525 : CDlg::kStrOther); // a choice; no id in a string
    // LoadString(8) in a comment is no use
    LoadString(row->nameId);                    // not known here
}
)src")}});
    std::set<uint32_t> ids;
    for (const TIdUse& use : scan.Uses())
        ids.insert(use.id);
    EXPECT_EQ(ids, (std::set<uint32_t>{700, 61444, 1523, 1525, 705}));
    EXPECT_EQ(scan.Loaders().at(QStringLiteral("Message")), 0);
    EXPECT_EQ(scan.Loaders().at(QStringLiteral("Titled")), 1);
}

TEST(StringIds, EveryIdTheProgramLoadsIsInTheTable)
{
    std::map<QString, uint32_t> names;
    for (const fx::StringTableEntry& entry : fx::ParseStringTable(fx::EmbeddedStringTable()))
        names.emplace(entry.name, entry.id);
    const std::vector<TIdUse> uses = CStringIdScan(ProgramSources(), names).Uses();
    ASSERT_GT(uses.size(), 100u) << "the scan found too little to be looking at the sources";
    for (const TIdUse& use : uses) {
        EXPECT_TRUE(HasString(use.id)) << "string " << use.id << " loaded at " << use.where.toStdString()
                                       << " is missing from resources/strings.tsv";
    }
}
