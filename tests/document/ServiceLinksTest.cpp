// The links that the subsystems' services derive from: every question a link does not answer
// reaches the service behind it, and at the end of the chain it gets the interface's "none".
#include "document/ServiceLinks.h"

#include "document/FernixDoc.h"

#include "model/tree/GroupObj.h"
#include "model/tree/NodeFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Answers every question with something other than "none" and notes which question it was.
class CAnsweringServices final : public IDocObjectServices
{
public:
    // Mutable because many of the questions are const, yet each still has to be recorded.
    mutable std::vector<std::string> asked;
    // Handed out by address as the answer to the questions that create or return a node. It is a
    // member, not a heap object, so its reference count must never fall to zero through a caller's
    // reference.
    CGroupObj made;

    // The comma runs Note first and then returns the value after it, which keeps recording and
    // answering in one statement. The methods below use the same form.
    bool CanCreate(uint32_t) const override { return Note("CanCreate"), true; }
    CNodeObj* Create(CFernixDoc&, uint32_t) override { return Note("Create"), &made; }
    // Questions without a result can only be seen in the asked list, so recording them is all this
    // double does.
    void PrepareNew(CFernixDoc&, CNodeObj&) override { Note("PrepareNew"); }
    void RebuildPasted(CFernixDoc&, CNodeObj&) override { Note("RebuildPasted"); }
    bool HasLocalTriad(const CNodeObj&) const override { return Note("HasLocalTriad"), true; }
    void NotifyLayoutChildVisual(CNodeObj&, CNodeObj&) override { Note("NotifyLayoutChildVisual"); }
    TDocRoomLevels GetRoomLevels(const CObject&) const override
    {
        Note("GetRoomLevels");
        TDocRoomLevels levels;
        // One field is enough to tell this from the default levels, and raisedFloor is the one
        // AskEverything looks at.
        levels.raisedFloor = true;
        return levels;
    }
    // Has to differ from -1, the value that AskEverything takes as no placement.
    int32_t GetEquipmentPlacement(const CNodeObj&) const override { return Note("GetEquipmentPlacement"), 2; }
    void ApplyNewDocumentRoom(CFernixDoc&) override { Note("ApplyNewDocumentRoom"); }
    bool IsFloorTile(const CNodeObj&) const override { return Note("IsFloorTile"), true; }
    bool StartsAtOrigin(const CNodeObj&) const override { return Note("StartsAtOrigin"), true; }
    bool IsResistorModelPackage(const CNodeObj&) const override { return Note("IsResistorModelPackage"), true; }
    bool HasLiveLayout(const CNodeObj&) const override { return Note("HasLiveLayout"), true; }
    // The odd one out: true is the default answer here, so false is the one that proves the
    // question got through.
    bool IsSizeEditable(const CNodeObj&, int) const override { return Note("IsSizeEditable"), false; }
    const CRuntimeClass* GetLayoutClass(const CNodeObj&) const override
    {
        // Any class other than null would do, since the asker only tests for null.
        return Note("GetLayoutClass"), RUNTIME_CLASS(CGroupObj);
    }
    bool LayoutsDiffer(const CNodeObj&, const CNodeObj&) const override { return Note("LayoutsDiffer"), true; }
    void TakeLayout(CNodeObj&, const CNodeObj&) override { Note("TakeLayout"); }
    CNodeObj* AddBoardItem(CNodeObj&, CNodeObj*, uint32_t) override { return Note("AddBoardItem"), &made; }
    CNodeObj* AddPackageToBoard(CNodeObj&) override { return Note("AddPackageToBoard"), &made; }
    CNodeObj* AttachHeatSink(CNodeObj&, CNodeObj&, uint32_t) override { return Note("AttachHeatSink"), &made; }
    bool CanChangeComponentSide(const CNodeObj&, const CNodeObj&) const override
    {
        return Note("CanChangeComponentSide"), true;
    }
    bool ChangeComponentSide(CNodeObj&, CNodeObj&) override { return Note("ChangeComponentSide"), true; }
    // The asker compares with 0.0, so any other thickness would serve.
    double GetBoardThickness(const CNodeObj&) const override { return Note("GetBoardThickness"), 0.0016; }
    void GetBoardGroupFrame(const CNodeObj&, NodeFrame& frame) const override
    {
        Note("GetBoardGroupFrame");
        // The answer comes back through the frame argument. Its x must not be 0, since that is the
        // value the asker's untouched frame has.
        frame.translation = {1, 2, 3};
    }
    void UpdateThermalVias(CNodeObj&) override { Note("UpdateThermalVias"); }
    void MergeBoardComponents(CFernixDoc&, CNodeObj&) override { Note("MergeBoardComponents"); }
    void RebindBoardComponents(CFernixDoc&, CNodeObj&, const CObject*) override { Note("RebindBoardComponents"); }
    bool WrapInArray(CFernixDoc&, CNodeObj&, CNodeObj&) override { return Note("WrapInArray"), true; }
    fx::RefPtr<CNodeObj> UnwrapArray(CFernixDoc&, CNodeObj&) override
    {
        // Wraps the member in a counted reference, which is released again when the caller drops
        // it. This is why the test must hold a reference of its own.
        return Note("UnwrapArray"), fx::RefPtr<CNodeObj>(&made);
    }

private:
    // Const so that the const questions can call it; it changes only the mutable list.
    void Note(const char* question) const { asked.emplace_back(question); }
};

// Asks the services every question once and tells which answers were not "none".
std::vector<std::string> AskEverything(IDocObjectServices& services)
{
    // Fresh objects on each call, so nothing from one chain of services can colour the answers of
    // the next.
    CFernixDoc doc;
    CGroupObj node, other;
    NodeFrame frame;
    // Filled in call order, so the expected list in the test must follow the order of the calls
    // below.
    std::vector<std::string> given;
    // Adds the question's name only when its answer differs from the default. A link that
    // swallowed a question would therefore leave a gap in the list.
    auto note = [&](bool answered, const char* question) {
        if (answered)
            given.emplace_back(question);
    };
    note(services.CanCreate(1), "CanCreate");
    note(services.Create(doc, 1) != nullptr, "Create");
    // Gives nothing back to note. The test finds this and the other void calls in the list kept by
    // the service behind.
    services.PrepareNew(doc, node);
    services.RebuildPasted(doc, node);
    note(services.HasLocalTriad(node), "HasLocalTriad");
    services.NotifyLayoutChildVisual(node, other);
    note(services.GetRoomLevels(node).raisedFloor, "GetRoomLevels");
    note(services.GetEquipmentPlacement(node) != -1, "GetEquipmentPlacement");
    services.ApplyNewDocumentRoom(doc);
    note(services.IsFloorTile(node), "IsFloorTile");
    note(services.StartsAtOrigin(node), "StartsAtOrigin");
    note(services.IsResistorModelPackage(node), "IsResistorModelPackage");
    note(services.HasLiveLayout(node), "HasLiveLayout");
    // Negated because editable is the default answer; only a refusal shows that a service replied.
    note(!services.IsSizeEditable(node, 1), "IsSizeEditable");
    note(services.GetLayoutClass(node) != nullptr, "GetLayoutClass");
    note(services.LayoutsDiffer(node, other), "LayoutsDiffer");
    services.TakeLayout(node, other);
    note(services.AddBoardItem(node, &other, 32844) != nullptr, "AddBoardItem");
    note(services.AddPackageToBoard(node) != nullptr, "AddPackageToBoard");
    note(services.AttachHeatSink(node, other, 32949) != nullptr, "AttachHeatSink");
    note(services.CanChangeComponentSide(node, other), "CanChangeComponentSide");
    note(services.ChangeComponentSide(node, other), "ChangeComponentSide");
    note(services.GetBoardThickness(node) != 0.0, "GetBoardThickness");
    services.GetBoardGroupFrame(node, frame);
    // The frame starts with x at 0, and the answering service sets it to 1.
    note(frame.translation.x != 0.0, "GetBoardGroupFrame");
    services.UpdateThermalVias(node);
    services.MergeBoardComponents(doc, node);
    services.RebindBoardComponents(doc, node, nullptr);
    note(services.WrapInArray(doc, node, other), "WrapInArray");
    // The returned reference lives only to the end of this statement.
    note(services.UnwrapArray(doc, node) != nullptr, "UnwrapArray");
    return given;
}

} // namespace

TEST(ServiceLinks, AnObjectServicesLinkPassesEveryQuestionOnAndAnswersNoneAtTheEnd)
{
    // Declared before the link, so it is destroyed after it and the link's pointer stays valid
    // throughout.
    CAnsweringServices behind;
    behind.made.AddRef(); // held by the test, so the links' references never free it
    CDocObjectServicesLink link(&behind);
    const std::vector<std::string> given = AskEverything(link);
    // The 21 questions with a checkable answer and the 8 void ones make 29. The exact count also
    // catches a link that passes one question on twice. A new question in the interface needs a
    // call in AskEverything, an answer in the double and a new total here.
    EXPECT_EQ(behind.asked.size(), 29u);
    // Every answer the service behind gave came back through the link.
    const std::vector<std::string> expected = {
        "CanCreate", "Create", "HasLocalTriad", "GetRoomLevels", "GetEquipmentPlacement", "IsFloorTile",
        "StartsAtOrigin", "IsResistorModelPackage", "HasLiveLayout", "IsSizeEditable", "GetLayoutClass",
        "LayoutsDiffer", "AddBoardItem", "AddPackageToBoard", "AttachHeatSink", "CanChangeComponentSide",
        "ChangeComponentSide", "GetBoardThickness", "GetBoardGroupFrame", "WrapInArray", "UnwrapArray"};
    EXPECT_EQ(given, expected);
    const std::vector<std::string> asked = behind.asked;
    // These eight return nothing, so they cannot appear in the expected list above and are looked
    // up by name instead.
    for (const char* question : {"PrepareNew", "RebuildPasted", "NotifyLayoutChildVisual", "ApplyNewDocumentRoom",
                                 "TakeLayout", "UpdateThermalVias", "MergeBoardComponents", "RebindBoardComponents"}) {
        EXPECT_NE(std::find(asked.begin(), asked.end(), question), asked.end()) << question;
    }

    // A link with nothing behind it must answer for itself. An empty result means each answer was
    // the default, including true for IsSizeEditable, and that the void calls returned normally.
    CDocObjectServicesLink last(nullptr);
    EXPECT_TRUE(AskEverything(last).empty());
}

namespace {

// Does for the upgrade interface what CAnsweringServices does for the object services: it records
// each question and gives an answer that differs from the default.
class CAnsweringUpgrade final : public ILoadTimeUpgradeServices
{
public:
    mutable std::vector<std::string> asked; // the const questions are recorded too
    void UpgradeBoard(CNewPcbObj*) override { asked.emplace_back("UpgradeBoard"); }
    void RebuildCompactHeatsink(CNodeObj*) override { asked.emplace_back("RebuildCompactHeatsink"); }
    CModelProps* GetLayoutFanProps(CNodeObj*) override { return Answer("GetLayoutFanProps"); }
    CModelProps* GetPackageResistorProps(CNodeObj*) override { return Answer("GetPackageResistorProps"); }
    bool IsInvalidParametricObj(const CParametricObj*) const override { return Ask("IsInvalidParametricObj"); }
    bool IsOldPcbObj(const CParametricObj*) const override { return Ask("IsOldPcbObj"); }

private:
    // The result is true for any question, so false from a link means that the question did not
    // arrive.
    bool Ask(const char* question) const
    {
        asked.emplace_back(question);
        return true;
    }
    // Records through Ask and ignores its result. The pointer it returns is not to a real
    // CModelProps, so a caller must never read through it.
    CModelProps* Answer(const char* question)
    {
        Ask(question);
        return reinterpret_cast<CModelProps*>(this); // only compared with null
    }
};

} // namespace

TEST(ServiceLinks, AnUpgradeLinkPassesEveryQuestionOnAndAnswersNoneAtTheEnd)
{
    CAnsweringUpgrade behind;
    CLoadTimeUpgradeLink link(&behind);
    // Null arguments will do, because the double behind never looks at them.
    link.UpgradeBoard(nullptr);
    link.RebuildCompactHeatsink(nullptr);
    EXPECT_NE(link.GetLayoutFanProps(nullptr), nullptr);
    EXPECT_NE(link.GetPackageResistorProps(nullptr), nullptr);
    EXPECT_TRUE(link.IsInvalidParametricObj(nullptr));
    EXPECT_TRUE(link.IsOldPcbObj(nullptr));
    // Comparing the whole list checks that each question arrived exactly once, under its own name
    // and in the order asked.
    EXPECT_EQ(behind.asked, (std::vector<std::string>{"UpgradeBoard", "RebuildCompactHeatsink", "GetLayoutFanProps",
                                                       "GetPackageResistorProps", "IsInvalidParametricObj",
                                                       "IsOldPcbObj"}));

    // With no service behind, the two void calls must simply return, and the rest must give null
    // or false.
    CLoadTimeUpgradeLink last(nullptr);
    last.UpgradeBoard(nullptr);
    last.RebuildCompactHeatsink(nullptr);
    EXPECT_EQ(last.GetLayoutFanProps(nullptr), nullptr);
    EXPECT_EQ(last.GetPackageResistorProps(nullptr), nullptr);
    EXPECT_FALSE(last.IsInvalidParametricObj(nullptr));
    EXPECT_FALSE(last.IsOldPcbObj(nullptr));
}
