// CCompactModel: a detailed IC package reduced to two thermal resistances. A package layout in
// its compact model hands each part to the model as a block; a run solves them and keeps the
// junction-to-board and junction-to-case resistances. The blocks live only from a build's parts
// loop to its run; the result part (solved flag, the two resistances) is stored with the layout.
#pragma once

#include "foundation/BoxGeometry.h"
#include "model/services/CompactModelService.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <string>
#include <vector>

class CArchive;

// One block: a box in the package frame (minimum corner and size, m), its conductivity along
// x, y, z (W/(m K)), a block code (0 solid parts, 3 thin layers) and its power (W).
struct CompactBlock
{
    int32_t code = 0;
    TPoint3d origin;
    TPoint3d size;
    TPoint3d conductivity;
    double power = 0.0;
};

// It is also the compact model the document reaches through its service slot, for the conversion
// of an assembly into a resistor.
class CCompactModel : public ICompactModel
{
public:
    // A resistance nobody has computed yet.
    static constexpr double kInitialResistance = 1.0;

    CCompactModel() = default;
    // A copy carries the result only: blocks never outlive the build that collected them.
    CCompactModel(const CCompactModel& other) { CopyResult(other); }
    CCompactModel& operator=(const CCompactModel& other)
    {
        CopyResult(other);
        m_blocks.clear();
        return *this;
    }

    void AddBlock(const TPoint3d& origin, const TPoint3d& size, const TPoint3d& conductivity, int32_t code,
                  double power);
    void AddIsotropicBlock(const TPoint3d& origin, const TPoint3d& size, double conductivity, int32_t code,
                           double power);
    const std::vector<CompactBlock>& GetBlocks() const { return m_blocks; }
    void ClearBlocks() { m_blocks.clear(); }

    // Solves the collected blocks for the compact model type (0 "Kelb 14R", 1 "Kelb 2R+", 2 "JEDEC
    // 2R") and the package's cooling; the blocks are consumed. True when both resistances were
    // computed; on failure the model is left unsolved with its previous resistances.
    // The run goes through vextal in the services' program folder, in their private temporary
    // folder, behind the progress dialog (Cancel stops it). A failure says why in one message and
    // in the services' log, where what the program wrote goes too.
    bool Run(const TModelServices& services, int32_t type, bool heatSink, bool freeConvection);
    // The solver's argument list (program first): the input and output files, the cooling as
    // -qtop for the two Kelb types, and -sr for "Kelb 14R".
    static std::vector<std::string> RunArguments(int32_t type, bool heatSink, bool freeConvection,
                                                 const QString& program, const QString& input,
                                                 const QString& output);
    // Writes the block file (the count, then twelve lines a block; blocks without extent left out)
    // and empties the block list, also when the file cannot be written. False then, or for no path.
    bool WriteInput(const QString& path);

    // ICompactModel: the heat sources as solid blocks; Compute runs as Run does but leaves the
    // message to the caller (the cause goes to the log).
    void AddHeatSource(const TBox3d& box, const TPoint3d& conductivity, double powerShare) override;
    bool Compute(const TModelServices& services, ECompactModelType type, bool heatSink, ECompactConvection convection,
                 double& junctionBoard, double& junctionCase) override;

    // Resistances typed by the user ("Custom 2R"): stored, and the model counts as solved.
    void SetResult(double junctionBoard, double junctionCase);
    void CopyResult(const CCompactModel& other);
    bool IsSolved() const { return m_bSolved; }
    void SetSolved(bool solved) { m_bSolved = solved; }
    double GetJunctionBoard() const { return m_dJunctionBoard; }
    double GetJunctionCase() const { return m_dJunctionCase; }
    // The result parts equal; blocks are not compared.
    bool IsEqual(const CCompactModel& other) const;

    // The solved byte, junction-to-board, junction-to-case; no class record.
    void Serialize(CArchive& ar);

private:
    // The block file's text; the blocks are consumed.
    QByteArray TakeInputText();
    // The run without its message: true when solved; else unsolved with the cause.
    bool RunQuietly(const TModelServices& services, int32_t type, bool heatSink, bool freeConvection,
                    QString& cause);
    bool RunProgram(const TModelServices& services, int32_t type, bool heatSink, bool freeConvection,
                    double& junctionBoard, double& junctionCase, QString& cause);

    std::vector<CompactBlock> m_blocks;
    bool m_bSolved = false;
    double m_dJunctionCase = kInitialResistance;
    double m_dJunctionBoard = kInitialResistance;
};

// Installs the compact model in the document's service slot.
void InstallCompactModelService();
