// The package pages as a dialog that shows them sees one panel: the tabbed pages of one package
// type, created over a placeholder of the dialog, loading from and storing into a layout of that
// type, read-only or editable, following unit changes. The panels register by page index; a
// dialog makes one of each registered page and leaves the page area empty for the others.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CChipObjLayout;
class QWidget;

// The page indices and the package type each shows.
enum EChipPage : int32_t {
    kChipPageResistorModel = 0,
    kChipPageBga = 1,
    kChipPageDip = 2,
    kChipPageQfp = 3,
    kChipPageTo = 4,
    kChipPageDelphi = 5,
    kChipPageCount = 6,
};

// The page of a package type; -1 for none or any other type.
int32_t TypeToPageIndex(int32_t packageType);
// The package type a page shows; -1 for an index outside the pages.
int32_t PageIndexToType(int32_t pageIndex);

class IChipPagesPanel
{
public:
    virtual ~IChipPagesPanel() = default;

    // Creates the panel's window over the owner's placeholder, hidden.
    virtual bool Create(int placeholderId, QWidget* owner) = 0;
    // Every page loads from the layout; a layout of another type changes nothing.
    virtual void LoadFromLayout(CChipObjLayout& layout) = 0;
    // The stored values shown again after Apply. Only the page in front needs its fields written
    // now: the others, which nobody can see or type into, may write theirs when next shown.
    virtual void ReloadAfterApply(CChipObjLayout& layout) { LoadFromLayout(layout); }
    // Every page stores into the layout, in tab order, stopping at the first that fails (a
    // field that is not a number, a layout of another type); no page checks run here.
    virtual bool SaveToLayout(CChipObjLayout& layout) = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // The unit texts of every page again, then the read-only state again.
    virtual void RefreshUnits() = 0;
    // Hiding keeps what was typed in the pages' members.
    virtual void Show(bool show) = 0;
    // The pages' fields to their members (true) or back (false); false when a field failed.
    virtual bool UpdateData(bool saveAndValidate) = 0;
};

using TChipPagesPanelFactory = std::function<std::unique_ptr<IChipPagesPanel>()>;

// Installs the page's panel (an empty factory removes it) and answers the one it replaces; an
// index outside the pages is ignored.
TChipPagesPanelFactory RegisterChipPagesPanel(int32_t pageIndex, TChipPagesPanelFactory factory);
// A new panel of the page, or null when none is registered.
std::unique_ptr<IChipPagesPanel> CreateChipPagesPanel(int32_t pageIndex);
