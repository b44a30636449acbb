// A property dialog for the tests of the edit protocol: it edits the initial temperature of a
// solid block (a real kind), records what the protocol asks of it, and can be told to refuse its
// values or to fail half-way through writing them. The fixture holds a new active document with
// three blocks in the room and the dialog registered for the solid block's class.
#pragma once

#include "DialogTestSupport.h"

#include "dialogs/PropDlgBase.h"
#include "document/FernixDoc.h"
#include "foundation/UpdateListener.h"
#include "foundation/ui/UnitLabel.h"
#include "model/services/UiOperations.h"
#include "model/tree/ObjBase.h"

#include <gtest/gtest.h>

#include <vector>

class CCompObj;
class CNodeObj;
class CProps_SBL;

namespace fxtest {

class CTestPropDlg : public CPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 244;
    static constexpr int kTemperature = 10100;
    static constexpr int kTemperatureLabel = 10101;

    CTestPropDlg(CProps_SBL* props, CNodeObj* component, CFernixDoc* doc, QWidget* parent);
    ~CTestPropDlg() override;

    bool Validate() override;
    void LoadFromModel() override;
    void ApplyToModel() override;
    void RevertModel() override;
    void EndEdit(bool committed) override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    double m_temperature = 0;
    std::vector<std::string> calls;
    std::vector<bool> endEdits;
    // Set by a test: Validate refuses, or ApplyToModel fails after writing the temperature.
    static inline bool s_refuse = false;
    static inline bool s_failWrite = false;
    static inline int s_instances = 0;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    fx::RefPtr<CProps_SBL> m_props;
    CUnitLabel m_label;
};

// Counts the 0xE00 notifications the document's listeners hear.
class CPropsHintCounter : public IUpdateListener
{
public:
    void OnDocUpdate(const void*, uint32_t low, uint32_t, CObject*) override
    {
        if ((low & 0xE00) == 0xE00)
            ++afterDialog;
    }
    int afterDialog = 0;
};

class PropDialogFixture : public ::testing::Test
{
protected:
    PropDialogFixture();
    ~PropDialogFixture() override;

    // The blocks as the trees hold them now (Undo replaces the objects).
    CCompObj* Block(int index) const;
    double Temperature(int index) const;
    void SetTemperature(int index, double kelvin);
    // The property dialog that Object Properties opened, or null.
    CTestPropDlg* OpenDialog() const;
    // Opens the first block's modeless dialog as Object Properties does.
    CTestPropDlg* OpenModeless();
    // Lets deferred deletions happen.
    static void FlushDeletes();
    int UndoSteps() const;

    // First in, last out: the program's dialogs come back once everything else has gone.
    CUiOperationsRestorer uiOperations;
    CDialogTestApp app;
    CScriptedModalRunner runner;
    CFernixDoc doc;
    CPropsHintCounter hints;
};

} // namespace fxtest
