// amg.in: the settings of the algebraic multigrid for the pressure, temperature and velocity
// equations, one block each in that order, as FernixDC writes them. The codes are hypre's own
// numbering and go to BoomerAMG unchanged; with "Use AMG" off the equation is solved by the
// solver's own multigrid and the block is only echoed.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace flowsolver {

struct TAmgBlock
{
    bool useAmg = false;
    bool usePreconditioner = false; // BoomerAMG preconditions a Krylov solver instead of solving alone
    double tolerance = 1e-4;        // relative, of BoomerAMG's solve
    int maxIterations = 10;
    int maxLevels = 25;
    int maxCoarseSize = 9;
    double strongThreshold = 0.25;
    double maxRowSum = 0.9;
    int coarsenType = 6;
    int cycleType = 1;
    int sweeps = 1;
    int relaxType = 3;
    int coarseRelaxType = 9;
    int interpType = 0;
    int aggNumLevels = 0;
    int aggInterpType = 4;
    int aggNumPaths = 1;
};

enum EAmgEquation { kAmgPressure, kAmgTemperature, kAmgVelocity, kAmgEquationCount };

using TAmgSettings = std::array<TAmgBlock, kAmgEquationCount>;

// The three blocks from the file's text (LF or CR LF lines); false with a sentence naming the
// line and what is wrong with it in error.
bool ParseAmgSettings(const std::string& text, TAmgSettings& settings, std::string& error);
bool ReadAmgSettings(const std::string& path, TAmgSettings& settings, std::string& error);

// What hypre cannot take of a block in use, one sentence each ("Relax Type 9: ..."); empty when
// BoomerAMG takes it all, or when the block does not use it.
std::vector<std::string> AmgRefusals(const TAmgBlock& block);

// How a run takes the blocks: the own method it solves each equation by (empty: the run does not
// solve that equation), and whether it hands the equation to hypre when the block asks.
struct TAmgRunUse
{
    std::array<std::string, kAmgEquationCount> ownMethod{"the solver's own multigrid", "the solver's own line sweeps",
                                                         "the solver's own line sweeps"};
    std::array<bool, kAmgEquationCount> hypre{true, true, true};
};

// The lines output.dat echoes: every value read, block by block, which solver each equation gets,
// and the refusals. An equation with a refusal is solved by the run's own method.
std::vector<std::string> AmgEchoLines(const TAmgSettings& settings, const TAmgRunUse& use = {});

} // namespace flowsolver
