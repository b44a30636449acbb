// The three HVAC table files and the inlets' merging threshold; Import reads the tables and
// stays open, saying which table failed and where, until all three read.
#pragma once

#include "exchange/HvacModelImport.h"
#include "foundation/ui/DialogBase.h"

class CHvacImportDlg : public CDialogBase
{
public:
    static constexpr uint32_t kTemplateId = 209;
    enum : int {
        kBlocksFile = 10218, kBrowseBlocks = 10219, kExhaustsFile = 10220, kBrowseExhausts = 10221,
        kInletsFile = 10222, kBrowseInlets = 10223, kThreshold = 10224,
    };

    explicit CHvacImportDlg(QWidget* parent = nullptr);

    const THvacTables& GetTables() const { return m_tables; }
    double GetThreshold() const { return m_threshold; }
    // The paths and threshold the next dialog of this run starts from.
    static void ForgetRemembered();

protected:
    void BuildTemplate(CDlgBuilder& b) override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void Browse(int field, uint32_t titleId);

    QString m_blocksPath, m_inletsPath, m_exhaustsPath;
    double m_threshold = 0;
    THvacTables m_tables;
};

// The commands of the HVAC tables and of the board-layout text.
void OnImportHvac(class CFernixDoc& doc);
void OnImportBoardLayout(class CFernixDoc& doc);
