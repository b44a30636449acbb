// A package page described by a table of its fields: lengths, counts, plain numbers and
// conductivities with their captions, and the "Edit..." buttons of the parts' thermal
// properties. The BGA, DIP, QFP and TO pages are such tables over their layouts' fields.
//
// The page edits copies: a load takes clones of the layout's properties objects, a store gives
// the layout clones of the page's, and "Edit..." works on the page's copy, so nothing reaches a
// layout before the owner stores into it.
#pragma once

#include "model/tree/ObjBase.h"
#include "packages/ui/ChipPropsTabs.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class CModelProps;
class CUnitLabel;

enum class EChipField {
    kLength,       // a length, in the length unit
    kConductivity, // a thermal conductivity, in its unit
    kNumber,       // a plain number without unit
    kCount,        // a whole number, digits only
    kProps,        // an "Edit..." button on a part's solid-block properties
    kMaterialPick, // a "Material" button that fills the conductivity field pickFor
    kCountList,    // a whole number chosen from a list (choices)
};

// What a field must satisfy; the checks run in table order.
enum class EChipCheck { kNone, kGreaterThanZero, kAtLeastZero, kPercent };

struct TChipField
{
    EChipField kind;
    int id;          // the edit or the "Edit..." button
    int captionId;   // its caption (IDC_STATIC: none)
    const char* caption;
    double defaultValue; // a properties field's default conductivity
    EChipCheck check;
    // The layout's field (only the one of the field's kind is set); the layout is of the page's type.
    double& (*number)(CChipObjLayout&) = nullptr;
    int32_t& (*count)(CChipObjLayout&) = nullptr;
    fx::RefPtr<CModelProps>& (*props)(CChipObjLayout&) = nullptr;
    // A group box that starts with this field (null: the field stays in the current one).
    const char* group = nullptr;
    // The field sits on its caption's row beside the field before it (the matrix's second count).
    bool besideLast = false;
    int pickFor = 0;
    const int* choices = nullptr;
    int choiceCount = 0;
};

class CChipFieldsPage : public CChipEditPage
{
public:
    // The drawing of the page's dimensions, when it has one.
    static constexpr int kPicture = 13430;

    // The fields of a page of one package type; a mold's properties (moldField: the index of its
    // properties row, -1 for none) also get the package emissivity and 293.15 K.
    CChipFieldsPage(uint32_t templateId, int32_t packageType, std::vector<TChipField> fields, int moldField = -1);
    ~CChipFieldsPage() override;

    void DoDataExchange(CDataExchange& dx) override;
    // The table's checks in field order, stopping at the first failure.
    bool Validate() override;
    bool SaveToLayout(CChipObjLayout& layout) override;
    void LoadFromLayout(CChipObjLayout& layout) override;
    void LoadFromLayoutBehind(CChipObjLayout& layout) override;
    bool OnInitDialog() override;
    void RefreshUnitLabels() override;
    // The owner's "Material...": the page's first properties (the part's solid) from a material.
    void OnMaterial() override;

    // A field's member by control id (the value shown until the page is first loaded).
    double& Number(int id);
    int32_t& Count(int id);
    CModelProps* Props(int id) const;
    int32_t GetPackageType() const { return m_packageType; }
    // The drawing (a picture's name) shown under the fields; set before the page is created.
    void SetPicture(const char* name) { m_picture = name; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    struct TValue
    {
        double number = 0.0;
        int32_t count = 0;
        fx::RefPtr<CModelProps> props;
    };
    // The layout's values into the members; false for a layout of another type.
    bool LoadMembers(CChipObjLayout& layout);
    const TChipField* Field(int id, std::size_t* index = nullptr) const;
    void OnEditProps(std::size_t index);

    int32_t m_packageType;
    const char* m_picture = nullptr;
    std::vector<TChipField> m_fields;
    std::vector<TValue> m_values;
    std::vector<std::unique_ptr<CUnitLabel>> m_labels;
};

// A layout's field as a table's accessor: FieldOf<CChipObjLayout_Bga, &CChipObjLayout_Bga::ballPitch>.
template <class Layout, auto Member>
auto& FieldOf(CChipObjLayout& layout)
{
    return static_cast<Layout&>(layout).*Member;
}

// Table rows of the usual kinds.
template <class Layout, auto Member>
TChipField LengthField(int id, int captionId, const char* caption, double defaultValue, const char* group = nullptr,
                       EChipCheck check = EChipCheck::kGreaterThanZero)
{
    return {EChipField::kLength, id, captionId, caption, defaultValue, check, &FieldOf<Layout, Member>, nullptr,
            nullptr, group};
}
template <class Layout, auto Member>
TChipField CountField(int id, int captionId, const char* caption, int32_t defaultValue, EChipCheck check,
                      const char* group = nullptr, bool besideLast = false)
{
    return {EChipField::kCount, id, captionId, caption, double(defaultValue), check, nullptr,
            &FieldOf<Layout, Member>, nullptr, group, besideLast};
}
template <class Layout, auto Member>
TChipField PropsField(int id, int captionId, double conductivity, const char* group = nullptr)
{
    return {EChipField::kProps, id, captionId, "Thermal Properties", conductivity, EChipCheck::kNone, nullptr,
            nullptr, &FieldOf<Layout, Member>, group};
}
inline TChipField MaterialPickField(int id, int conductivityId)
{
    return {EChipField::kMaterialPick, id, -1, "", 0.0, EChipCheck::kNone, nullptr, nullptr, nullptr, nullptr,
            false, conductivityId};
}
// A count from a list; a stored count outside the list shows no entry and is kept as loaded.
template <class Layout, auto Member, int N>
TChipField CountListField(int id, int captionId, const char* caption, int32_t defaultValue, const int (&choices)[N],
                          const char* group = nullptr)
{
    return {EChipField::kCountList, id, captionId, caption, double(defaultValue), EChipCheck::kNone, nullptr,
            &FieldOf<Layout, Member>, nullptr, group, false, 0, choices, N};
}
