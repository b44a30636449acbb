# Elements File
# Project: "___________________/sample-inputs/DataCentre.hqd"
# OnGoSave: ""
# Version: 16.00.0000; Fri Mar  1 12:00:00 2024
      29               VersionNumber
BEGINGB
       1               Number of Grid Block
       1               Number of PLATEs
       4               Number of PERFs
       0               Number of OPENs
       0               Number of VENTs
       0               Number of FANs
       6               Number of WALLs
       0               Number of HOLEs
       0               Number of SYMMs
       0               Number of CYCLICs
       0               Number of RADSRFs
       9               Number of SOLIDs
       0               Number of POROUSs
       0               Number of TRICELLs
      14               Number of HSRCs
     116               Number of FSRs
       0               Number of SBDOUTs
       0               Number of REGIONs
       0               Number of TECs
       0               Number of GRDBLK
       0               Number of BNDELEM
       2               Max. Table Size
#
#-001-------------------------
#
WALL
211
/Room Boundaries/X min/[Room Wall Patch]
1
       1       0       nNorm, iCell
       1      25       jBeg, jEnd
       1      24       kBeg, kEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-002-------------------------
#
WALL
212
/Room Boundaries/X max/[Room Wall Patch]
2
       1      32       nNorm, iCell
       1      25       jBeg, jEnd
       1      24       kBeg, kEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-003-------------------------
#
WALL
213
/Room Boundaries/Y min/[Room Wall Patch]
3
       2       0       nNorm, jCell
       1      24       kBeg, kEnd
       1      32       iBeg, iEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-004-------------------------
#
WALL
214
/Room Boundaries/Y max/[Room Wall Patch]
4
       2      25       nNorm, jCell
       1      24       kBeg, kEnd
       1      32       iBeg, iEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-005-------------------------
#
WALL
215
/Room Boundaries/Z min/[Room Wall Patch]
5
       3       0       nNorm, kCell
       1      32       iBeg, iEnd
       1      25       jBeg, jEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-006-------------------------
#
WALL
216
/Room Boundaries/Z max/[Room Wall Patch]
6
       3      24       nNorm, kCell
       1      32       iBeg, iEnd
       1      25       jBeg, jEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-007-------------------------
#
PLATE
217
/Interior/Floor
7
       2       2       nNorm, jCell
       1      24       kBeg, kEnd
       1      32       iBeg, iEnd
       2               type_PLATE
       F               disk_PLATE
  1.000000000E-03      h_PLATE
  1.000000000E-01      lam_PLATE
  1.000000000E-01      lam_PLATE_Z
  1.000000000E-01      lam_PLATE_X
  1.000000000E-03      rgh1_PLATE
  1.000000000E-03      rgh2_PLATE
  9.000000000E-01      emiss1_PLATE
  9.000000000E-01      emiss2_PLATE
  5.000000000E-02      hRes_PLATE
       1               PLT.Temperature.numPoints
  0.000000000E+00      #0: PLT.Temperature.Time
  0.000000000E+00      #0: PLT.Temperature.T
#
#-008-------------------------
#
HSRC
217
/Interior/Floor
7
       0      32       iBeg, iEnd
       2       2       jBeg, jEnd
       0      24       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-009-------------------------
#
SOLID
219
/Interior/Rack-A1/Body
9
      10      15       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-010-------------------------
#
HSRC
219
/Interior/Rack-A1/Body
9
       9      15       iBeg, iEnd
       2      17       jBeg, jEnd
       3       7       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-011-------------------------
#
MSRC
220
/Interior/Rack-A1/Inlet-1
10
       3       7       nNorm, kCell
      10      15       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-012-------------------------
#
MSRC
221
/Interior/Rack-A1/Outlet-1
11
       3       3       nNorm, kCell
      10      15       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A1/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-013-------------------------
#
MSRC
222
/Interior/Rack-A1/Inlet-2
12
       3       7       nNorm, kCell
      10      15       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-014-------------------------
#
MSRC
223
/Interior/Rack-A1/Outlet-2
13
       3       3       nNorm, kCell
      10      15       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A1/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-015-------------------------
#
MSRC
224
/Interior/Rack-A1/Inlet-3
14
       3       7       nNorm, kCell
      10      15       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-016-------------------------
#
MSRC
225
/Interior/Rack-A1/Outlet-3
15
       3       3       nNorm, kCell
      10      15       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A1/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-017-------------------------
#
MSRC
226
/Interior/Rack-A1/Inlet-4
16
       3       7       nNorm, kCell
      10      15       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-018-------------------------
#
MSRC
227
/Interior/Rack-A1/Outlet-4
17
       3       3       nNorm, kCell
      10      15       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A1/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-019-------------------------
#
MSRC
228
/Interior/Rack-A1/Inlet-5
18
       3       7       nNorm, kCell
      10      15       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-020-------------------------
#
MSRC
229
/Interior/Rack-A1/Outlet-5
19
       3       3       nNorm, kCell
      10      15       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A1/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-021-------------------------
#
MSRC
230
/Interior/Rack-A1/Inlet-6
20
       3       7       nNorm, kCell
      10      15       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-022-------------------------
#
MSRC
231
/Interior/Rack-A1/Outlet-6
21
       3       3       nNorm, kCell
      10      15       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A1/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-023-------------------------
#
MSRC
232
/Interior/Rack-A1/Inlet-7
22
       3       7       nNorm, kCell
      10      15       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-024-------------------------
#
MSRC
233
/Interior/Rack-A1/Outlet-7
23
       3       3       nNorm, kCell
      10      15       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A1/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-025-------------------------
#
PERF
234
/Interior/Tile-1/Tile
24
       2       2       nNorm, jCell
       8       9       kBeg, kEnd
      10      15       iBeg, iEnd
  5.000000000E-02      h_PERF
  2.600000000E-01      lam_PERF
  2.490000000E-01      kappa_PERF
       1               type
  0.000000000E+00      cFlt_PERF
  0.000000000E+00      kFlt_PERF
       1               PERF.Velocity.numPoints
  2.490889000E+01      #0: PERF.Velocity.dP
  9.470492031E-01      #0: PERF.Velocity.V
  9.000000000E-01      emiss_PERF
       T               filtr_PERF
#
#-026-------------------------
#
HSRC
234
/Interior/Tile-1/Tile
24
       9      15       iBeg, iEnd
       2       2       jBeg, jEnd
       7       9       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-027-------------------------
#
SOLID
236
/Interior/Rack-B1/Body
26
      10      15       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-028-------------------------
#
HSRC
236
/Interior/Rack-B1/Body
26
       9      15       iBeg, iEnd
       2      17       jBeg, jEnd
       9      13       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-029-------------------------
#
MSRC
237
/Interior/Rack-B1/Inlet-1
27
       3       9       nNorm, kCell
      10      15       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-030-------------------------
#
MSRC
238
/Interior/Rack-B1/Outlet-1
28
       3      13       nNorm, kCell
      10      15       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B1/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-031-------------------------
#
MSRC
239
/Interior/Rack-B1/Inlet-2
29
       3       9       nNorm, kCell
      10      15       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-032-------------------------
#
MSRC
240
/Interior/Rack-B1/Outlet-2
30
       3      13       nNorm, kCell
      10      15       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B1/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-033-------------------------
#
MSRC
241
/Interior/Rack-B1/Inlet-3
31
       3       9       nNorm, kCell
      10      15       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-034-------------------------
#
MSRC
242
/Interior/Rack-B1/Outlet-3
32
       3      13       nNorm, kCell
      10      15       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B1/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-035-------------------------
#
MSRC
243
/Interior/Rack-B1/Inlet-4
33
       3       9       nNorm, kCell
      10      15       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-036-------------------------
#
MSRC
244
/Interior/Rack-B1/Outlet-4
34
       3      13       nNorm, kCell
      10      15       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B1/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-037-------------------------
#
MSRC
245
/Interior/Rack-B1/Inlet-5
35
       3       9       nNorm, kCell
      10      15       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-038-------------------------
#
MSRC
246
/Interior/Rack-B1/Outlet-5
36
       3      13       nNorm, kCell
      10      15       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B1/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-039-------------------------
#
MSRC
247
/Interior/Rack-B1/Inlet-6
37
       3       9       nNorm, kCell
      10      15       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-040-------------------------
#
MSRC
248
/Interior/Rack-B1/Outlet-6
38
       3      13       nNorm, kCell
      10      15       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B1/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-041-------------------------
#
MSRC
249
/Interior/Rack-B1/Inlet-7
39
       3       9       nNorm, kCell
      10      15       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-042-------------------------
#
MSRC
250
/Interior/Rack-B1/Outlet-7
40
       3      13       nNorm, kCell
      10      15       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B1/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-043-------------------------
#
SOLID
252
/Interior/Rack-A2/Body
42
      16      18       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-044-------------------------
#
HSRC
252
/Interior/Rack-A2/Body
42
      15      18       iBeg, iEnd
       2      17       jBeg, jEnd
       3       7       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-045-------------------------
#
MSRC
253
/Interior/Rack-A2/Inlet-1
43
       3       7       nNorm, kCell
      16      18       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-046-------------------------
#
MSRC
254
/Interior/Rack-A2/Outlet-1
44
       3       3       nNorm, kCell
      16      18       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A2/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-047-------------------------
#
MSRC
255
/Interior/Rack-A2/Inlet-2
45
       3       7       nNorm, kCell
      16      18       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-048-------------------------
#
MSRC
256
/Interior/Rack-A2/Outlet-2
46
       3       3       nNorm, kCell
      16      18       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A2/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-049-------------------------
#
MSRC
257
/Interior/Rack-A2/Inlet-3
47
       3       7       nNorm, kCell
      16      18       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-050-------------------------
#
MSRC
258
/Interior/Rack-A2/Outlet-3
48
       3       3       nNorm, kCell
      16      18       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A2/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-051-------------------------
#
MSRC
259
/Interior/Rack-A2/Inlet-4
49
       3       7       nNorm, kCell
      16      18       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-052-------------------------
#
MSRC
260
/Interior/Rack-A2/Outlet-4
50
       3       3       nNorm, kCell
      16      18       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A2/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-053-------------------------
#
MSRC
261
/Interior/Rack-A2/Inlet-5
51
       3       7       nNorm, kCell
      16      18       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-054-------------------------
#
MSRC
262
/Interior/Rack-A2/Outlet-5
52
       3       3       nNorm, kCell
      16      18       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A2/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-055-------------------------
#
MSRC
263
/Interior/Rack-A2/Inlet-6
53
       3       7       nNorm, kCell
      16      18       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-056-------------------------
#
MSRC
264
/Interior/Rack-A2/Outlet-6
54
       3       3       nNorm, kCell
      16      18       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A2/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-057-------------------------
#
MSRC
265
/Interior/Rack-A2/Inlet-7
55
       3       7       nNorm, kCell
      16      18       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-058-------------------------
#
MSRC
266
/Interior/Rack-A2/Outlet-7
56
       3       3       nNorm, kCell
      16      18       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A2/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-059-------------------------
#
PERF
267
/Interior/Tile-2/Tile
57
       2       2       nNorm, jCell
       8       9       kBeg, kEnd
      16      18       iBeg, iEnd
  5.000000000E-02      h_PERF
  2.600000000E-01      lam_PERF
  2.490000000E-01      kappa_PERF
       1               type
  0.000000000E+00      cFlt_PERF
  0.000000000E+00      kFlt_PERF
       1               PERF.Velocity.numPoints
  2.490889000E+01      #0: PERF.Velocity.dP
  9.470492031E-01      #0: PERF.Velocity.V
  9.000000000E-01      emiss_PERF
       T               filtr_PERF
#
#-060-------------------------
#
HSRC
267
/Interior/Tile-2/Tile
57
      15      18       iBeg, iEnd
       2       2       jBeg, jEnd
       7       9       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-061-------------------------
#
SOLID
269
/Interior/Rack-B2/Body
59
      16      18       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-062-------------------------
#
HSRC
269
/Interior/Rack-B2/Body
59
      15      18       iBeg, iEnd
       2      17       jBeg, jEnd
       9      13       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-063-------------------------
#
MSRC
270
/Interior/Rack-B2/Inlet-1
60
       3       9       nNorm, kCell
      16      18       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-064-------------------------
#
MSRC
271
/Interior/Rack-B2/Outlet-1
61
       3      13       nNorm, kCell
      16      18       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B2/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-065-------------------------
#
MSRC
272
/Interior/Rack-B2/Inlet-2
62
       3       9       nNorm, kCell
      16      18       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-066-------------------------
#
MSRC
273
/Interior/Rack-B2/Outlet-2
63
       3      13       nNorm, kCell
      16      18       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B2/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-067-------------------------
#
MSRC
274
/Interior/Rack-B2/Inlet-3
64
       3       9       nNorm, kCell
      16      18       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-068-------------------------
#
MSRC
275
/Interior/Rack-B2/Outlet-3
65
       3      13       nNorm, kCell
      16      18       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B2/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-069-------------------------
#
MSRC
276
/Interior/Rack-B2/Inlet-4
66
       3       9       nNorm, kCell
      16      18       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-070-------------------------
#
MSRC
277
/Interior/Rack-B2/Outlet-4
67
       3      13       nNorm, kCell
      16      18       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B2/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-071-------------------------
#
MSRC
278
/Interior/Rack-B2/Inlet-5
68
       3       9       nNorm, kCell
      16      18       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-072-------------------------
#
MSRC
279
/Interior/Rack-B2/Outlet-5
69
       3      13       nNorm, kCell
      16      18       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B2/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-073-------------------------
#
MSRC
280
/Interior/Rack-B2/Inlet-6
70
       3       9       nNorm, kCell
      16      18       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-074-------------------------
#
MSRC
281
/Interior/Rack-B2/Outlet-6
71
       3      13       nNorm, kCell
      16      18       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B2/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-075-------------------------
#
MSRC
282
/Interior/Rack-B2/Inlet-7
72
       3       9       nNorm, kCell
      16      18       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-076-------------------------
#
MSRC
283
/Interior/Rack-B2/Outlet-7
73
       3      13       nNorm, kCell
      16      18       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B2/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-077-------------------------
#
SOLID
285
/Interior/Rack-A3/Body
75
      19      20       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-078-------------------------
#
HSRC
285
/Interior/Rack-A3/Body
75
      18      20       iBeg, iEnd
       2      17       jBeg, jEnd
       3       7       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-079-------------------------
#
MSRC
286
/Interior/Rack-A3/Inlet-1
76
       3       7       nNorm, kCell
      19      20       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-080-------------------------
#
MSRC
287
/Interior/Rack-A3/Outlet-1
77
       3       3       nNorm, kCell
      19      20       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A3/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-081-------------------------
#
MSRC
288
/Interior/Rack-A3/Inlet-2
78
       3       7       nNorm, kCell
      19      20       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-082-------------------------
#
MSRC
289
/Interior/Rack-A3/Outlet-2
79
       3       3       nNorm, kCell
      19      20       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A3/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-083-------------------------
#
MSRC
290
/Interior/Rack-A3/Inlet-3
80
       3       7       nNorm, kCell
      19      20       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-084-------------------------
#
MSRC
291
/Interior/Rack-A3/Outlet-3
81
       3       3       nNorm, kCell
      19      20       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A3/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-085-------------------------
#
MSRC
292
/Interior/Rack-A3/Inlet-4
82
       3       7       nNorm, kCell
      19      20       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-086-------------------------
#
MSRC
293
/Interior/Rack-A3/Outlet-4
83
       3       3       nNorm, kCell
      19      20       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A3/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-087-------------------------
#
MSRC
294
/Interior/Rack-A3/Inlet-5
84
       3       7       nNorm, kCell
      19      20       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-088-------------------------
#
MSRC
295
/Interior/Rack-A3/Outlet-5
85
       3       3       nNorm, kCell
      19      20       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A3/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-089-------------------------
#
MSRC
296
/Interior/Rack-A3/Inlet-6
86
       3       7       nNorm, kCell
      19      20       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-090-------------------------
#
MSRC
297
/Interior/Rack-A3/Outlet-6
87
       3       3       nNorm, kCell
      19      20       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A3/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-091-------------------------
#
MSRC
298
/Interior/Rack-A3/Inlet-7
88
       3       7       nNorm, kCell
      19      20       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-092-------------------------
#
MSRC
299
/Interior/Rack-A3/Outlet-7
89
       3       3       nNorm, kCell
      19      20       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A3/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-093-------------------------
#
PERF
300
/Interior/Tile-3/Tile
90
       2       2       nNorm, jCell
       8       9       kBeg, kEnd
      19      20       iBeg, iEnd
  5.000000000E-02      h_PERF
  2.600000000E-01      lam_PERF
  2.490000000E-01      kappa_PERF
       1               type
  0.000000000E+00      cFlt_PERF
  0.000000000E+00      kFlt_PERF
       1               PERF.Velocity.numPoints
  2.490889000E+01      #0: PERF.Velocity.dP
  9.470492031E-01      #0: PERF.Velocity.V
  9.000000000E-01      emiss_PERF
       T               filtr_PERF
#
#-094-------------------------
#
HSRC
300
/Interior/Tile-3/Tile
90
      18      20       iBeg, iEnd
       2       2       jBeg, jEnd
       7       9       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-095-------------------------
#
SOLID
302
/Interior/Rack-B3/Body
92
      19      20       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-096-------------------------
#
HSRC
302
/Interior/Rack-B3/Body
92
      18      20       iBeg, iEnd
       2      17       jBeg, jEnd
       9      13       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-097-------------------------
#
MSRC
303
/Interior/Rack-B3/Inlet-1
93
       3       9       nNorm, kCell
      19      20       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-098-------------------------
#
MSRC
304
/Interior/Rack-B3/Outlet-1
94
       3      13       nNorm, kCell
      19      20       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B3/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-099-------------------------
#
MSRC
305
/Interior/Rack-B3/Inlet-2
95
       3       9       nNorm, kCell
      19      20       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-100-------------------------
#
MSRC
306
/Interior/Rack-B3/Outlet-2
96
       3      13       nNorm, kCell
      19      20       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B3/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-101-------------------------
#
MSRC
307
/Interior/Rack-B3/Inlet-3
97
       3       9       nNorm, kCell
      19      20       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-102-------------------------
#
MSRC
308
/Interior/Rack-B3/Outlet-3
98
       3      13       nNorm, kCell
      19      20       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B3/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-103-------------------------
#
MSRC
309
/Interior/Rack-B3/Inlet-4
99
       3       9       nNorm, kCell
      19      20       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-104-------------------------
#
MSRC
310
/Interior/Rack-B3/Outlet-4
100
       3      13       nNorm, kCell
      19      20       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B3/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-105-------------------------
#
MSRC
311
/Interior/Rack-B3/Inlet-5
101
       3       9       nNorm, kCell
      19      20       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-106-------------------------
#
MSRC
312
/Interior/Rack-B3/Outlet-5
102
       3      13       nNorm, kCell
      19      20       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B3/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-107-------------------------
#
MSRC
313
/Interior/Rack-B3/Inlet-6
103
       3       9       nNorm, kCell
      19      20       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-108-------------------------
#
MSRC
314
/Interior/Rack-B3/Outlet-6
104
       3      13       nNorm, kCell
      19      20       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B3/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-109-------------------------
#
MSRC
315
/Interior/Rack-B3/Inlet-7
105
       3       9       nNorm, kCell
      19      20       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-110-------------------------
#
MSRC
316
/Interior/Rack-B3/Outlet-7
106
       3      13       nNorm, kCell
      19      20       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B3/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-111-------------------------
#
SOLID
318
/Interior/Rack-A4/Body
108
      21      22       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-112-------------------------
#
HSRC
318
/Interior/Rack-A4/Body
108
      20      22       iBeg, iEnd
       2      17       jBeg, jEnd
       3       7       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-113-------------------------
#
MSRC
319
/Interior/Rack-A4/Inlet-1
109
       3       7       nNorm, kCell
      21      22       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-114-------------------------
#
MSRC
320
/Interior/Rack-A4/Outlet-1
110
       3       3       nNorm, kCell
      21      22       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A4/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-115-------------------------
#
MSRC
321
/Interior/Rack-A4/Inlet-2
111
       3       7       nNorm, kCell
      21      22       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-116-------------------------
#
MSRC
322
/Interior/Rack-A4/Outlet-2
112
       3       3       nNorm, kCell
      21      22       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A4/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-117-------------------------
#
MSRC
323
/Interior/Rack-A4/Inlet-3
113
       3       7       nNorm, kCell
      21      22       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-118-------------------------
#
MSRC
324
/Interior/Rack-A4/Outlet-3
114
       3       3       nNorm, kCell
      21      22       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A4/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-119-------------------------
#
MSRC
325
/Interior/Rack-A4/Inlet-4
115
       3       7       nNorm, kCell
      21      22       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-120-------------------------
#
MSRC
326
/Interior/Rack-A4/Outlet-4
116
       3       3       nNorm, kCell
      21      22       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A4/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-121-------------------------
#
MSRC
327
/Interior/Rack-A4/Inlet-5
117
       3       7       nNorm, kCell
      21      22       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-122-------------------------
#
MSRC
328
/Interior/Rack-A4/Outlet-5
118
       3       3       nNorm, kCell
      21      22       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A4/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-123-------------------------
#
MSRC
329
/Interior/Rack-A4/Inlet-6
119
       3       7       nNorm, kCell
      21      22       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-124-------------------------
#
MSRC
330
/Interior/Rack-A4/Outlet-6
120
       3       3       nNorm, kCell
      21      22       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A4/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-125-------------------------
#
MSRC
331
/Interior/Rack-A4/Inlet-7
121
       3       7       nNorm, kCell
      21      22       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-126-------------------------
#
MSRC
332
/Interior/Rack-A4/Outlet-7
122
       3       3       nNorm, kCell
      21      22       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-A4/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-127-------------------------
#
PERF
333
/Interior/Tile-4/Tile
123
       2       2       nNorm, jCell
       8       9       kBeg, kEnd
      21      22       iBeg, iEnd
  5.000000000E-02      h_PERF
  2.600000000E-01      lam_PERF
  2.490000000E-01      kappa_PERF
       1               type
  0.000000000E+00      cFlt_PERF
  0.000000000E+00      kFlt_PERF
       1               PERF.Velocity.numPoints
  2.490889000E+01      #0: PERF.Velocity.dP
  9.470492031E-01      #0: PERF.Velocity.V
  9.000000000E-01      emiss_PERF
       T               filtr_PERF
#
#-128-------------------------
#
HSRC
333
/Interior/Tile-4/Tile
123
      20      22       iBeg, iEnd
       2       2       jBeg, jEnd
       7       9       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-129-------------------------
#
SOLID
335
/Interior/Rack-B4/Body
125
      21      22       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-130-------------------------
#
HSRC
335
/Interior/Rack-B4/Body
125
      20      22       iBeg, iEnd
       2      17       jBeg, jEnd
       9      13       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-131-------------------------
#
MSRC
336
/Interior/Rack-B4/Inlet-1
126
       3       9       nNorm, kCell
      21      22       iBeg, iEnd
       3       4       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-132-------------------------
#
MSRC
337
/Interior/Rack-B4/Outlet-1
127
       3      13       nNorm, kCell
      21      22       iBeg, iEnd
       3       4       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B4/Inlet-1
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-133-------------------------
#
MSRC
338
/Interior/Rack-B4/Inlet-2
128
       3       9       nNorm, kCell
      21      22       iBeg, iEnd
       5       6       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-134-------------------------
#
MSRC
339
/Interior/Rack-B4/Outlet-2
129
       3      13       nNorm, kCell
      21      22       iBeg, iEnd
       5       6       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B4/Inlet-2
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-135-------------------------
#
MSRC
340
/Interior/Rack-B4/Inlet-3
130
       3       9       nNorm, kCell
      21      22       iBeg, iEnd
       7       8       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-136-------------------------
#
MSRC
341
/Interior/Rack-B4/Outlet-3
131
       3      13       nNorm, kCell
      21      22       iBeg, iEnd
       7       8       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B4/Inlet-3
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-137-------------------------
#
MSRC
342
/Interior/Rack-B4/Inlet-4
132
       3       9       nNorm, kCell
      21      22       iBeg, iEnd
       9      10       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-138-------------------------
#
MSRC
343
/Interior/Rack-B4/Outlet-4
133
       3      13       nNorm, kCell
      21      22       iBeg, iEnd
       9      10       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B4/Inlet-4
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-139-------------------------
#
MSRC
344
/Interior/Rack-B4/Inlet-5
134
       3       9       nNorm, kCell
      21      22       iBeg, iEnd
      11      12       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-140-------------------------
#
MSRC
345
/Interior/Rack-B4/Outlet-5
135
       3      13       nNorm, kCell
      21      22       iBeg, iEnd
      11      12       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B4/Inlet-5
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-141-------------------------
#
MSRC
346
/Interior/Rack-B4/Inlet-6
136
       3       9       nNorm, kCell
      21      22       iBeg, iEnd
      13      14       jBeg, jEnd
 -4.615384615E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-142-------------------------
#
MSRC
347
/Interior/Rack-B4/Outlet-6
137
       3      13       nNorm, kCell
      21      22       iBeg, iEnd
      13      14       jBeg, jEnd
  4.615384615E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B4/Inlet-6
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-143-------------------------
#
MSRC
348
/Interior/Rack-B4/Inlet-7
138
       3       9       nNorm, kCell
      21      22       iBeg, iEnd
      15      17       jBeg, jEnd
 -2.307692308E-02      MSRC.MassFlowRate
 -1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-144-------------------------
#
MSRC
349
/Interior/Rack-B4/Outlet-7
139
       3      13       nNorm, kCell
      21      22       iBeg, iEnd
      15      17       jBeg, jEnd
  2.307692308E-02      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
  0.000000000E+00      MSRC.FlowDir.X
  0.000000000E+00      MSRC.FlowDir.Y
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       1               MSRC.NumberInlet
/Interior/Rack-B4/Inlet-7
  2.971500000E+02      MSRC.ReturnAirTemperature
  3.070804866E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-145-------------------------
#
SOLID
351
/Interior/CRAC-1/Device Body
141
       3      16       iBeg, iEnd
       3      16       jBeg, jEnd
      16      22       kBeg, kEnd
       2               type_SOLID
  1.000000000E-01      lam_SOLID_X
  1.000000000E-01      lam_SOLID_Y
  1.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  2.702310000E+03      rho_SOLID
  8.792650000E+02      C_SOLID
  9.000000000E-01      emiss_SOLID
  5.000000000E-02      hRes_SOLID
  0.000000000E+00      thLiq_SOLID
  1.000000000E-04      flowRate_SOLID
       1               SBL.Temperature.numPoints
  0.000000000E+00      #0: SBL.Temperature.Time
  0.000000000E+00      #0: SBL.Temperature.T
      -1               type_RESISTOR
       0               orient_RESISTOR
  0.000000000E+00      rjb_RESISTOR
  0.000000000E+00      rjc_RESISTOR
  0.000000000E+00      rjs_RESISTOR
#
#-146-------------------------
#
HSRC
351
/Interior/CRAC-1/Device Body
141
       2      16       iBeg, iEnd
       2      16       jBeg, jEnd
      15      22       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-147-------------------------
#
MSRC
352
/Interior/CRAC-1/Inlet-0
142
       2      16       nNorm, jCell
      17      18       kBeg, kEnd
       5       7       iBeg, iEnd
 -1.982166000E+00      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.Z
  0.000000000E+00      MSRC.FlowDir.X
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-148-------------------------
#
MSRC
353
/Interior/CRAC-1/Inlet-1
143
       2      16       nNorm, jCell
      17      18       kBeg, kEnd
      12      15       iBeg, iEnd
 -1.982166000E+00      MSRC.MassFlowRate
  1.000000000E+00      MSRC.FlowDir.Norm
 -0.000000000E+00      MSRC.FlowDir.Z
  0.000000000E+00      MSRC.FlowDir.X
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  0.000000000E+00      #0: MSRC.AmbTemperature.T
       0               MSRC.NumberInlet
  2.931500000E+02      MSRC.ReturnAirTemperature
  2.931500000E+02      MSRC.SupplyAirTemperature
  1.000000000E+00      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-149-------------------------
#
MSRC
354
/Interior/CRAC-1/Outlet-0
144
       2       2       nNorm, jCell
      17      18       kBeg, kEnd
       5       7       iBeg, iEnd
  1.984646291E+00      MSRC.MassFlowRate
 -9.987502604E-01      MSRC.FlowDir.Norm
  4.997916927E-02      MSRC.FlowDir.Z
  0.000000000E+00      MSRC.FlowDir.X
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       2               MSRC.NumberInlet
/Interior/CRAC-1/Inlet-0
/Interior/CRAC-1/Inlet-1
  2.970388889E+02      MSRC.ReturnAirTemperature
  2.878500000E+02      MSRC.SupplyAirTemperature
  6.600000000E-01      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-150-------------------------
#
MSRC
355
/Interior/CRAC-1/Outlet-1
145
       2       2       nNorm, jCell
      17      18       kBeg, kEnd
      12      15       iBeg, iEnd
  1.984646291E+00      MSRC.MassFlowRate
 -9.987502604E-01      MSRC.FlowDir.Norm
  4.997916927E-02      MSRC.FlowDir.Z
  0.000000000E+00      MSRC.FlowDir.X
  5.000000000E-03      MSRC.Turbulence
       1               MSRC.AmbTemperature.numPoints
  0.000000000E+00      #0: MSRC.AmbTemperature.Time
  2.931500000E+02      #0: MSRC.AmbTemperature.T
       2               MSRC.NumberInlet
/Interior/CRAC-1/Inlet-0
/Interior/CRAC-1/Inlet-1
  2.970388889E+02      MSRC.ReturnAirTemperature
  2.878500000E+02      MSRC.SupplyAirTemperature
  6.600000000E-01      MSRC.Slope
  0.000000000E+00      MSRC.ThermControlT
#
#-151-------------------------
#
SURFACE
218
/Interior/Rack-A1/Rack
8
      10      15       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.200000000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.200000000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.200000000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.504800000E+00      CoordX3
  1.295400000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.504800000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.504800000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.504800000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.000000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
      12               NumEdges
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.200000000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.200000000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.200000000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
#
#-152-------------------------
#
SURFACE
235
/Interior/Rack-B1/Rack
25
      10      15       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.200000000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.504800000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.504800000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.504800000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.504800000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.609600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.200000000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
      12               NumEdges
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.200000000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.200000000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.200000000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.200000000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.200000000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
#
#-153-------------------------
#
SURFACE
251
/Interior/Rack-A2/Rack
41
      16      18       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.114400000E+00      CoordX3
  1.295400000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.114400000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.114400000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.114400000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.000000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
      12               NumEdges
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
#
#-154-------------------------
#
SURFACE
268
/Interior/Rack-B2/Rack
58
      16      18       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  1.809600000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.114400000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.114400000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.114400000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.114400000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.609600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
      12               NumEdges
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  1.809600000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  1.809600000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
#
#-155-------------------------
#
SURFACE
284
/Interior/Rack-A3/Rack
74
      19      20       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.724000000E+00      CoordX3
  1.295400000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.724000000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.724000000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.724000000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.000000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
      12               NumEdges
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
#
#-156-------------------------
#
SURFACE
301
/Interior/Rack-B3/Rack
91
      19      20       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  2.419200000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.724000000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  2.724000000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.724000000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  2.724000000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.609600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
      12               NumEdges
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  2.419200000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  2.419200000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
#
#-157-------------------------
#
SURFACE
317
/Interior/Rack-A4/Rack
107
      21      22       iBeg, iEnd
       3      17       jBeg, jEnd
       4       7       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX3
  1.295400000E+00      CoordY3
  1.492000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  1.295400000E+00      CoordY1
  1.492000000E+00      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.638400000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.333600000E+00      CoordX3
  1.295400000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.333600000E+00      CoordX1
  1.295400000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX3
  2.286000000E+00      CoordY3
  9.840000000E-01      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.333600000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.333600000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.000000000E+00      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.638400000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.638400000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.000000000E+00      CoordZ3
      12               NumEdges
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.638400000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  9.840000000E-01      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.000000000E+00      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.638400000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.000000000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  9.840000000E-01      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.000000000E+00      CoordZ2
  3.638400000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  9.840000000E-01      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.000000000E+00      CoordZ2
#
#-158-------------------------
#
SURFACE
334
/Interior/Rack-B4/Rack
124
      21      22       iBeg, iEnd
       3      17       jBeg, jEnd
      10      13       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      14               NumTriangles
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.638400000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.638400000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.638400000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.117600000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.028800000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.117600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  3.048000000E-01      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  1.000000000E+00      NormalY
 -0.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.333600000E+00      CoordX3
  1.295400000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.333600000E+00      CoordX1
  1.295400000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  1.295400000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  3.625600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.333600000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.333600000E+00      CoordX1
  1.295400000E+00      CoordY1
  2.609600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  1.295400000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  2.286000000E+00      CoordY3
  2.609600000E+00      CoordZ3
 -0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX3
  1.295400000E+00      CoordY3
  2.609600000E+00      CoordZ3
      12               NumEdges
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  3.625600000E+00      CoordZ2
  3.638400000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  3.625600000E+00      CoordZ2
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  2.609600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.638400000E+00      CoordX1
  2.286000000E+00      CoordY1
  2.609600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.638400000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  3.048000000E-01      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  3.048000000E-01      CoordY2
  2.609600000E+00      CoordZ2
  3.028800000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.028800000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
  3.638400000E+00      CoordX1
  2.286000000E+00      CoordY1
  3.625600000E+00      CoordZ1
  3.638400000E+00      CoordX2
  2.286000000E+00      CoordY2
  2.609600000E+00      CoordZ2
#
#-159-------------------------
#
SURFACE
350
/Interior/CRAC-1/CRAC
140
       3      16       iBeg, iEnd
       3      16       jBeg, jEnd
      16      22       kBeg, kEnd
       0               Properties ID
       F               CutFieldCP
      44               NumTriangles
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  1.269800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  1.269800000E+00      CoordY3
  4.436500000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  1.269800000E+00      CoordY1
  4.436500000E+00      CoordZ1
  3.000000000E-01      CoordX2
  1.269800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  1.269800000E+00      CoordY3
  4.873000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  1.269800000E+00      CoordY1
  4.436500000E+00      CoordZ1
  3.000000000E-01      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  1.269800000E+00      CoordY2
  4.436500000E+00      CoordZ2
  3.000000000E-01      CoordX3
  1.269800000E+00      CoordY3
  4.000000000E+00      CoordZ3
 -1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  1.269800000E+00      CoordY2
  4.436500000E+00      CoordZ2
  3.000000000E-01      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.985000000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.985000000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.436500000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.985000000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.436500000E+00      CoordZ1
  1.985000000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.985000000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.436500000E+00      CoordZ1
  1.985000000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.985000000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.436500000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  1.000000000E+00      NormalX
  0.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.985000000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.436500000E+00      CoordZ2
  1.985000000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.000000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.436500000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.436500000E+00      CoordZ1
  1.142500000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.436500000E+00      CoordZ1
  1.142500000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  3.048000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.436500000E+00      CoordZ1
  1.985000000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
 -1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.436500000E+00      CoordZ2
  3.000000000E-01      CoordX3
  3.048000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.436500000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  2.234800000E+00      CoordY1
  4.436500000E+00      CoordZ1
  1.142500000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  2.234800000E+00      CoordY1
  4.436500000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.436500000E+00      CoordZ2
  1.142500000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  1.000000000E+00      NormalY
  0.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.436500000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  1.752300000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.752300000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  2.234800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  1.269800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  1.752300000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  1.269800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  1.752300000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
 -1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  3.048000000E-01      CoordY3
  4.000000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  7.873000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  7.873000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.873000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  7.873000000E-01      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  7.873000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX3
  1.269800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.873000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  1.142500000E+00      CoordX1
  1.269800000E+00      CoordY1
  4.873000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.142500000E+00      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  1.269800000E+00      CoordY3
  4.873000000E+00      CoordZ3
  0.000000000E+00      NormalX
  0.000000000E+00      NormalY
  1.000000000E+00      NormalZ
  3.000000000E-01      CoordX1
  1.269800000E+00      CoordY1
  4.873000000E+00      CoordZ1
  1.142500000E+00      CoordX2
  1.269800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX3
  2.234800000E+00      CoordY3
  4.873000000E+00      CoordZ3
      12               NumEdges
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  1.985000000E+00      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  2.234800000E+00      CoordY2
  4.000000000E+00      CoordZ2
  3.000000000E-01      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  3.048000000E-01      CoordY2
  4.000000000E+00      CoordZ2
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.873000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX1
  2.234800000E+00      CoordY1
  4.873000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX1
  2.234800000E+00      CoordY1
  4.873000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX1
  3.048000000E-01      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  3.048000000E-01      CoordY2
  4.873000000E+00      CoordZ2
  1.985000000E+00      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  1.985000000E+00      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
  3.000000000E-01      CoordX1
  2.234800000E+00      CoordY1
  4.000000000E+00      CoordZ1
  3.000000000E-01      CoordX2
  2.234800000E+00      CoordY2
  4.873000000E+00      CoordZ2
ENDGB
       0               Number of PROBEs
       0               Number of ArbProps
