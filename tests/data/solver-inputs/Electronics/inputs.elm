# Elements File
# Project: "___________________/sample-inputs/Electronics.hqd"
# OnGoSave: ""
# Version: 16.00.0000; Fri Mar  1 12:00:00 2024
      29               VersionNumber
BEGINGB
       1               Number of Grid Block
       4               Number of PLATEs
       0               Number of PERFs
       0               Number of OPENs
       1               Number of VENTs
       1               Number of FANs
       9               Number of WALLs
       0               Number of HOLEs
       0               Number of SYMMs
       0               Number of CYCLICs
       0               Number of RADSRFs
     190               Number of SOLIDs
       0               Number of POROUSs
       0               Number of TRICELLs
     195               Number of HSRCs
       0               Number of FSRs
       0               Number of SBDOUTs
       0               Number of REGIONs
       0               Number of TECs
       0               Number of GRDBLK
       0               Number of BNDELEM
       1               Max. Table Size
#
#-001-------------------------
#
WALL
1
/Room Boundaries/X min/[Room Wall Patch]
1
       1       0       nNorm, iCell
       1      46       jBeg, jEnd
       1      86       kBeg, kEnd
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
2
/Room Boundaries/X max/[Room Wall Patch]
2
       1      98       nNorm, iCell
       1       3       jBeg, jEnd
       1      86       kBeg, kEnd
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
3
/Room Boundaries/X max/[Room Wall Patch]
2
       1      98       nNorm, iCell
      44      46       jBeg, jEnd
       1      86       kBeg, kEnd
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
4
/Room Boundaries/X max/[Room Wall Patch]
2
       1      98       nNorm, iCell
       4      43       jBeg, jEnd
       1      14       kBeg, kEnd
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
5
/Room Boundaries/X max/[Room Wall Patch]
2
       1      98       nNorm, iCell
       4      43       jBeg, jEnd
      78      86       kBeg, kEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-006-------------------------
#
VENT
6
/Room Boundaries/X max/Vent
3
       1      98       nNorm, iCell
       4      43       jBeg, jEnd
      15      77       kBeg, kEnd
  1.000000000E-03      h_VENT
  2.600000000E-01      lam_VENT
  8.000000000E-01      kappa_VENT
       3               type
  4.019109247E+02      cFlt_PERF
  1.000000000E+20      kFlt_PERF
       1               VENT.Velocity.numPoints
  0.000000000E+00      #0: VENT.Velocity.dP
  0.000000000E+00      #0: VENT.Velocity.V
  9.000000000E-01      emiss_VENT
  1.500000000E-04      turb_VENT
       1               EVT.GaugePressure.numPoints
  0.000000000E+00      #0: EVT.GaugePressure.Time
  0.000000000E+00      #0: EVT.GaugePressure.P
       1               EVT.AmbTemperature.numPoints
  0.000000000E+00      #0: EVT.AmbTemperature.Time
  2.931500000E+02      #0: EVT.AmbTemperature.T
#
#-007-------------------------
#
WALL
7
/Room Boundaries/Y min/[Room Wall Patch]
4
       2       0       nNorm, jCell
       1      86       kBeg, kEnd
       1      98       iBeg, iEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-008-------------------------
#
WALL
8
/Room Boundaries/Y max/[Room Wall Patch]
5
       2      46       nNorm, jCell
       1      86       kBeg, kEnd
       1      98       iBeg, iEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-009-------------------------
#
WALL
9
/Room Boundaries/Z min/[Room Wall Patch]
6
       3       0       nNorm, kCell
       1      98       iBeg, iEnd
       1      46       jBeg, jEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-010-------------------------
#
WALL
10
/Room Boundaries/Z max/[Room Wall Patch]
7
       3      86       nNorm, kCell
       1      98       iBeg, iEnd
       1      46       jBeg, jEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-011-------------------------
#
VSOLID
11
/Interior/Main board/Board/Board
8
       7      96       iBeg, iEnd
       7       8       jBeg, jEnd
       5      83       kBeg, kEnd
#
#-012-------------------------
#
HSRC
11
/Interior/Main board/Board/Board
8
       6      96       iBeg, iEnd
       6       8       jBeg, jEnd
       4      83       kBeg, kEnd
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
#-013-------------------------
#
SOLID
12
/Interior/Main board/U1 Processor/Mold
9
      17      26       iBeg, iEnd
       9      15       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-014-------------------------
#
HSRC
12
/Interior/Main board/U1 Processor/Mold
9
      16      26       iBeg, iEnd
       8      15       jBeg, jEnd
      23      58       kBeg, kEnd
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
#-015-------------------------
#
SOLID
13
/Interior/Main board/U1 Processor/Mold
9
      42      51       iBeg, iEnd
       9      15       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-016-------------------------
#
HSRC
13
/Interior/Main board/U1 Processor/Mold
9
      41      51       iBeg, iEnd
       8      15       jBeg, jEnd
      23      58       kBeg, kEnd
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
#-017-------------------------
#
SOLID
14
/Interior/Main board/U1 Processor/Mold
9
      27      41       iBeg, iEnd
       9      13       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-018-------------------------
#
HSRC
14
/Interior/Main board/U1 Processor/Mold
9
      26      41       iBeg, iEnd
       8      13       jBeg, jEnd
      23      58       kBeg, kEnd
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
#-019-------------------------
#
SOLID
15
/Interior/Main board/U1 Processor/Mold
9
      27      41       iBeg, iEnd
      14      15       jBeg, jEnd
      24      33       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-020-------------------------
#
HSRC
15
/Interior/Main board/U1 Processor/Mold
9
      26      41       iBeg, iEnd
      13      15       jBeg, jEnd
      23      33       kBeg, kEnd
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
#-021-------------------------
#
SOLID
16
/Interior/Main board/U1 Processor/Mold
9
      27      41       iBeg, iEnd
      14      15       jBeg, jEnd
      49      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-022-------------------------
#
HSRC
16
/Interior/Main board/U1 Processor/Mold
9
      26      41       iBeg, iEnd
      13      15       jBeg, jEnd
      48      58       kBeg, kEnd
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
#-023-------------------------
#
SOLID
17
/Interior/Main board/U1 Processor/Mold
9
      17      30       iBeg, iEnd
      17      23       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-024-------------------------
#
HSRC
17
/Interior/Main board/U1 Processor/Mold
9
      16      30       iBeg, iEnd
      16      23       jBeg, jEnd
      23      58       kBeg, kEnd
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
#-025-------------------------
#
SOLID
18
/Interior/Main board/U1 Processor/Mold
9
      38      51       iBeg, iEnd
      17      23       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-026-------------------------
#
HSRC
18
/Interior/Main board/U1 Processor/Mold
9
      37      51       iBeg, iEnd
      16      23       jBeg, jEnd
      23      58       kBeg, kEnd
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
19
/Interior/Main board/U1 Processor/Mold
9
      31      37       iBeg, iEnd
      19      23       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
19
/Interior/Main board/U1 Processor/Mold
9
      30      37       iBeg, iEnd
      18      23       jBeg, jEnd
      23      58       kBeg, kEnd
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
SOLID
20
/Interior/Main board/U1 Processor/Mold
9
      31      37       iBeg, iEnd
      17      18       jBeg, jEnd
      24      37       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-030-------------------------
#
HSRC
20
/Interior/Main board/U1 Processor/Mold
9
      30      37       iBeg, iEnd
      16      18       jBeg, jEnd
      23      37       kBeg, kEnd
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
#-031-------------------------
#
SOLID
21
/Interior/Main board/U1 Processor/Mold
9
      31      37       iBeg, iEnd
      17      18       jBeg, jEnd
      45      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-032-------------------------
#
HSRC
21
/Interior/Main board/U1 Processor/Mold
9
      30      37       iBeg, iEnd
      16      18       jBeg, jEnd
      44      58       kBeg, kEnd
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
#-033-------------------------
#
SOLID
22
/Interior/Main board/U1 Processor/Leadframe
10
      17      30       iBeg, iEnd
      16      16       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-034-------------------------
#
HSRC
22
/Interior/Main board/U1 Processor/Leadframe
10
      16      30       iBeg, iEnd
      15      16       jBeg, jEnd
      23      58       kBeg, kEnd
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
#-035-------------------------
#
SOLID
23
/Interior/Main board/U1 Processor/Leadframe
10
      38      51       iBeg, iEnd
      16      16       jBeg, jEnd
      24      58       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-036-------------------------
#
HSRC
23
/Interior/Main board/U1 Processor/Leadframe
10
      37      51       iBeg, iEnd
      15      16       jBeg, jEnd
      23      58       kBeg, kEnd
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
#-037-------------------------
#
SOLID
24
/Interior/Main board/U1 Processor/Leadframe
10
      31      37       iBeg, iEnd
      16      16       jBeg, jEnd
      24      37       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-038-------------------------
#
HSRC
24
/Interior/Main board/U1 Processor/Leadframe
10
      30      37       iBeg, iEnd
      15      16       jBeg, jEnd
      23      37       kBeg, kEnd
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
#-039-------------------------
#
SOLID
25
/Interior/Main board/U1 Processor/Leadframe
10
      31      37       iBeg, iEnd
      16      16       jBeg, jEnd
      45      58       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-040-------------------------
#
HSRC
25
/Interior/Main board/U1 Processor/Leadframe
10
      30      37       iBeg, iEnd
      15      16       jBeg, jEnd
      44      58       kBeg, kEnd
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
#-041-------------------------
#
SOLID
26
/Interior/Main board/U1 Processor/Die
11
      31      37       iBeg, iEnd
      16      18       jBeg, jEnd
      38      44       kBeg, kEnd
       2               type_SOLID
  1.482100000E+02      lam_SOLID_X
  1.482100000E+02      lam_SOLID_Y
  1.482100000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.482100000E+02      #0: SBL.lam.Value
  2.330000000E+03      rho_SOLID
  7.075700000E+02      C_SOLID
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
#-042-------------------------
#
HSRC
26
/Interior/Main board/U1 Processor/Die
11
      30      37       iBeg, iEnd
      15      18       jBeg, jEnd
      37      44       kBeg, kEnd
       1               Type_HSRC
  4.000000000E+00      Const_Power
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
#-043-------------------------
#
SOLID
27
/Interior/Main board/U1 Processor/Paddle
12
      27      41       iBeg, iEnd
      14      15       jBeg, jEnd
      34      48       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
27
/Interior/Main board/U1 Processor/Paddle
12
      26      41       iBeg, iEnd
      13      15       jBeg, jEnd
      33      48       kBeg, kEnd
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
PLATE
28
/Interior/Main board/U1 Processor/Attach
13
       2      15       nNorm, jCell
      38      44       kBeg, kEnd
      31      37       iBeg, iEnd
       2               type_PLATE
       F               disk_PLATE
  5.000000000E-05      h_PLATE
  1.900000000E+00      lam_PLATE
  1.900000000E+00      lam_PLATE_Z
  1.900000000E+00      lam_PLATE_X
  1.000000000E-03      rgh1_PLATE
  1.000000000E-03      rgh2_PLATE
  9.000000000E-01      emiss1_PLATE
  9.000000000E-01      emiss2_PLATE
  5.000000000E-02      hRes_PLATE
       1               PLT.Temperature.numPoints
  0.000000000E+00      #0: PLT.Temperature.Time
  0.000000000E+00      #0: PLT.Temperature.T
#
#-046-------------------------
#
HSRC
28
/Interior/Main board/U1 Processor/Attach
13
      30      37       iBeg, iEnd
      15      15       jBeg, jEnd
      37      44       kBeg, kEnd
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
#-047-------------------------
#
PLATE
29
/Interior/Main board/U1 Processor/Air gap
14
       2       8       nNorm, jCell
      24      58       kBeg, kEnd
      17      51       iBeg, iEnd
       2               type_PLATE
       F               disk_PLATE
  2.500000000E-04      h_PLATE
  2.600000000E-02      lam_PLATE
  2.600000000E-02      lam_PLATE_Z
  2.600000000E-02      lam_PLATE_X
  1.000000000E-03      rgh1_PLATE
  1.000000000E-03      rgh2_PLATE
  9.000000000E-01      emiss1_PLATE
  9.000000000E-01      emiss2_PLATE
  5.000000000E-02      hRes_PLATE
       1               PLT.Temperature.numPoints
  0.000000000E+00      #0: PLT.Temperature.Time
  0.000000000E+00      #0: PLT.Temperature.T
#
#-048-------------------------
#
HSRC
29
/Interior/Main board/U1 Processor/Air gap
14
      16      51       iBeg, iEnd
       8       8       jBeg, jEnd
      23      58       kBeg, kEnd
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
#-049-------------------------
#
SOLID
30
/Interior/Main board/U1 Processor/Lead 11 (1)
15
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      56      56       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-050-------------------------
#
HSRC
30
/Interior/Main board/U1 Processor/Lead 11 (1)
15
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      55      56       kBeg, kEnd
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
#-051-------------------------
#
SOLID
31
/Interior/Main board/U1 Processor/Lead 11 (2)
16
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      56      56       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-052-------------------------
#
HSRC
31
/Interior/Main board/U1 Processor/Lead 11 (2)
16
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      55      56       kBeg, kEnd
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
#-053-------------------------
#
SOLID
32
/Interior/Main board/U1 Processor/Lead 11 (3)
17
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      56      56       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-054-------------------------
#
HSRC
32
/Interior/Main board/U1 Processor/Lead 11 (3)
17
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      55      56       kBeg, kEnd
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
#-055-------------------------
#
SOLID
33
/Interior/Main board/U1 Processor/Lead 23 (1)
18
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      56      56       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-056-------------------------
#
HSRC
33
/Interior/Main board/U1 Processor/Lead 23 (1)
18
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      55      56       kBeg, kEnd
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
#-057-------------------------
#
SOLID
34
/Interior/Main board/U1 Processor/Lead 23 (2)
19
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      56      56       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-058-------------------------
#
HSRC
34
/Interior/Main board/U1 Processor/Lead 23 (2)
19
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      55      56       kBeg, kEnd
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
#-059-------------------------
#
SOLID
35
/Interior/Main board/U1 Processor/Lead 23 (3)
20
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      56      56       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-060-------------------------
#
HSRC
35
/Interior/Main board/U1 Processor/Lead 23 (3)
20
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      55      56       kBeg, kEnd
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
36
/Interior/Main board/U1 Processor/Lead 10 (1)
21
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
36
/Interior/Main board/U1 Processor/Lead 10 (1)
21
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      52      53       kBeg, kEnd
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
SOLID
37
/Interior/Main board/U1 Processor/Lead 10 (2)
22
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-064-------------------------
#
HSRC
37
/Interior/Main board/U1 Processor/Lead 10 (2)
22
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-065-------------------------
#
SOLID
38
/Interior/Main board/U1 Processor/Lead 10 (3)
23
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-066-------------------------
#
HSRC
38
/Interior/Main board/U1 Processor/Lead 10 (3)
23
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-067-------------------------
#
SOLID
39
/Interior/Main board/U1 Processor/Lead 24 (1)
24
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-068-------------------------
#
HSRC
39
/Interior/Main board/U1 Processor/Lead 24 (1)
24
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-069-------------------------
#
SOLID
40
/Interior/Main board/U1 Processor/Lead 24 (2)
25
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-070-------------------------
#
HSRC
40
/Interior/Main board/U1 Processor/Lead 24 (2)
25
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-071-------------------------
#
SOLID
41
/Interior/Main board/U1 Processor/Lead 24 (3)
26
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-072-------------------------
#
HSRC
41
/Interior/Main board/U1 Processor/Lead 24 (3)
26
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-073-------------------------
#
SOLID
42
/Interior/Main board/U1 Processor/Lead 9 (1)
27
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      50      50       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-074-------------------------
#
HSRC
42
/Interior/Main board/U1 Processor/Lead 9 (1)
27
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      49      50       kBeg, kEnd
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
#-075-------------------------
#
SOLID
43
/Interior/Main board/U1 Processor/Lead 9 (2)
28
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      50      50       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-076-------------------------
#
HSRC
43
/Interior/Main board/U1 Processor/Lead 9 (2)
28
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      49      50       kBeg, kEnd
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
#-077-------------------------
#
SOLID
44
/Interior/Main board/U1 Processor/Lead 9 (3)
29
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      50      50       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
44
/Interior/Main board/U1 Processor/Lead 9 (3)
29
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      49      50       kBeg, kEnd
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
SOLID
45
/Interior/Main board/U1 Processor/Lead 25 (1)
30
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      50      50       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-080-------------------------
#
HSRC
45
/Interior/Main board/U1 Processor/Lead 25 (1)
30
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      49      50       kBeg, kEnd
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
#-081-------------------------
#
SOLID
46
/Interior/Main board/U1 Processor/Lead 25 (2)
31
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      50      50       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-082-------------------------
#
HSRC
46
/Interior/Main board/U1 Processor/Lead 25 (2)
31
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      49      50       kBeg, kEnd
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
#-083-------------------------
#
SOLID
47
/Interior/Main board/U1 Processor/Lead 25 (3)
32
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      50      50       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-084-------------------------
#
HSRC
47
/Interior/Main board/U1 Processor/Lead 25 (3)
32
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      49      50       kBeg, kEnd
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
#-085-------------------------
#
SOLID
48
/Interior/Main board/U1 Processor/Lead 8 (1)
33
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      47      47       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-086-------------------------
#
HSRC
48
/Interior/Main board/U1 Processor/Lead 8 (1)
33
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      46      47       kBeg, kEnd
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
#-087-------------------------
#
SOLID
49
/Interior/Main board/U1 Processor/Lead 8 (2)
34
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      47      47       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-088-------------------------
#
HSRC
49
/Interior/Main board/U1 Processor/Lead 8 (2)
34
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      46      47       kBeg, kEnd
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
#-089-------------------------
#
SOLID
50
/Interior/Main board/U1 Processor/Lead 8 (3)
35
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      47      47       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-090-------------------------
#
HSRC
50
/Interior/Main board/U1 Processor/Lead 8 (3)
35
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      46      47       kBeg, kEnd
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
#-091-------------------------
#
SOLID
51
/Interior/Main board/U1 Processor/Lead 26 (1)
36
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      47      47       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-092-------------------------
#
HSRC
51
/Interior/Main board/U1 Processor/Lead 26 (1)
36
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      46      47       kBeg, kEnd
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
#-093-------------------------
#
SOLID
52
/Interior/Main board/U1 Processor/Lead 26 (2)
37
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      47      47       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-094-------------------------
#
HSRC
52
/Interior/Main board/U1 Processor/Lead 26 (2)
37
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      46      47       kBeg, kEnd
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
53
/Interior/Main board/U1 Processor/Lead 26 (3)
38
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      47      47       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
53
/Interior/Main board/U1 Processor/Lead 26 (3)
38
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      46      47       kBeg, kEnd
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
SOLID
54
/Interior/Main board/U1 Processor/Lead 7 (1)
39
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      44      44       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-098-------------------------
#
HSRC
54
/Interior/Main board/U1 Processor/Lead 7 (1)
39
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      43      44       kBeg, kEnd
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
#-099-------------------------
#
SOLID
55
/Interior/Main board/U1 Processor/Lead 7 (2)
40
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      44      44       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-100-------------------------
#
HSRC
55
/Interior/Main board/U1 Processor/Lead 7 (2)
40
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      43      44       kBeg, kEnd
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
#-101-------------------------
#
SOLID
56
/Interior/Main board/U1 Processor/Lead 7 (3)
41
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      44      44       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-102-------------------------
#
HSRC
56
/Interior/Main board/U1 Processor/Lead 7 (3)
41
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      43      44       kBeg, kEnd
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
#-103-------------------------
#
SOLID
57
/Interior/Main board/U1 Processor/Lead 27 (1)
42
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      44      44       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-104-------------------------
#
HSRC
57
/Interior/Main board/U1 Processor/Lead 27 (1)
42
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      43      44       kBeg, kEnd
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
#-105-------------------------
#
SOLID
58
/Interior/Main board/U1 Processor/Lead 27 (2)
43
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      44      44       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-106-------------------------
#
HSRC
58
/Interior/Main board/U1 Processor/Lead 27 (2)
43
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      43      44       kBeg, kEnd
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
#-107-------------------------
#
SOLID
59
/Interior/Main board/U1 Processor/Lead 27 (3)
44
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      44      44       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-108-------------------------
#
HSRC
59
/Interior/Main board/U1 Processor/Lead 27 (3)
44
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      43      44       kBeg, kEnd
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
#-109-------------------------
#
SOLID
60
/Interior/Main board/U1 Processor/Lead 6 (1)
45
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      41      41       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-110-------------------------
#
HSRC
60
/Interior/Main board/U1 Processor/Lead 6 (1)
45
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      40      41       kBeg, kEnd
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
#-111-------------------------
#
SOLID
61
/Interior/Main board/U1 Processor/Lead 6 (2)
46
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      41      41       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
61
/Interior/Main board/U1 Processor/Lead 6 (2)
46
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      40      41       kBeg, kEnd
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
SOLID
62
/Interior/Main board/U1 Processor/Lead 6 (3)
47
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      41      41       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-114-------------------------
#
HSRC
62
/Interior/Main board/U1 Processor/Lead 6 (3)
47
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      40      41       kBeg, kEnd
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
#-115-------------------------
#
SOLID
63
/Interior/Main board/U1 Processor/Lead 28 (1)
48
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      41      41       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-116-------------------------
#
HSRC
63
/Interior/Main board/U1 Processor/Lead 28 (1)
48
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      40      41       kBeg, kEnd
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
#-117-------------------------
#
SOLID
64
/Interior/Main board/U1 Processor/Lead 28 (2)
49
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      41      41       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-118-------------------------
#
HSRC
64
/Interior/Main board/U1 Processor/Lead 28 (2)
49
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      40      41       kBeg, kEnd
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
#-119-------------------------
#
SOLID
65
/Interior/Main board/U1 Processor/Lead 28 (3)
50
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      41      41       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-120-------------------------
#
HSRC
65
/Interior/Main board/U1 Processor/Lead 28 (3)
50
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      40      41       kBeg, kEnd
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
#-121-------------------------
#
SOLID
66
/Interior/Main board/U1 Processor/Lead 5 (1)
51
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      38      38       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-122-------------------------
#
HSRC
66
/Interior/Main board/U1 Processor/Lead 5 (1)
51
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      37      38       kBeg, kEnd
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
#-123-------------------------
#
SOLID
67
/Interior/Main board/U1 Processor/Lead 5 (2)
52
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      38      38       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-124-------------------------
#
HSRC
67
/Interior/Main board/U1 Processor/Lead 5 (2)
52
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      37      38       kBeg, kEnd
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
#-125-------------------------
#
SOLID
68
/Interior/Main board/U1 Processor/Lead 5 (3)
53
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      38      38       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-126-------------------------
#
HSRC
68
/Interior/Main board/U1 Processor/Lead 5 (3)
53
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      37      38       kBeg, kEnd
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
#-127-------------------------
#
SOLID
69
/Interior/Main board/U1 Processor/Lead 29 (1)
54
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      38      38       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-128-------------------------
#
HSRC
69
/Interior/Main board/U1 Processor/Lead 29 (1)
54
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      37      38       kBeg, kEnd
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
70
/Interior/Main board/U1 Processor/Lead 29 (2)
55
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      38      38       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
70
/Interior/Main board/U1 Processor/Lead 29 (2)
55
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      37      38       kBeg, kEnd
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
SOLID
71
/Interior/Main board/U1 Processor/Lead 29 (3)
56
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      38      38       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-132-------------------------
#
HSRC
71
/Interior/Main board/U1 Processor/Lead 29 (3)
56
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      37      38       kBeg, kEnd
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
#-133-------------------------
#
SOLID
72
/Interior/Main board/U1 Processor/Lead 4 (1)
57
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      35      35       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-134-------------------------
#
HSRC
72
/Interior/Main board/U1 Processor/Lead 4 (1)
57
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      34      35       kBeg, kEnd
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
#-135-------------------------
#
SOLID
73
/Interior/Main board/U1 Processor/Lead 4 (2)
58
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      35      35       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-136-------------------------
#
HSRC
73
/Interior/Main board/U1 Processor/Lead 4 (2)
58
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      34      35       kBeg, kEnd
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
#-137-------------------------
#
SOLID
74
/Interior/Main board/U1 Processor/Lead 4 (3)
59
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      35      35       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-138-------------------------
#
HSRC
74
/Interior/Main board/U1 Processor/Lead 4 (3)
59
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      34      35       kBeg, kEnd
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
#-139-------------------------
#
SOLID
75
/Interior/Main board/U1 Processor/Lead 30 (1)
60
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      35      35       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-140-------------------------
#
HSRC
75
/Interior/Main board/U1 Processor/Lead 30 (1)
60
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      34      35       kBeg, kEnd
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
#-141-------------------------
#
SOLID
76
/Interior/Main board/U1 Processor/Lead 30 (2)
61
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      35      35       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-142-------------------------
#
HSRC
76
/Interior/Main board/U1 Processor/Lead 30 (2)
61
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      34      35       kBeg, kEnd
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
#-143-------------------------
#
SOLID
77
/Interior/Main board/U1 Processor/Lead 30 (3)
62
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      35      35       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-144-------------------------
#
HSRC
77
/Interior/Main board/U1 Processor/Lead 30 (3)
62
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      34      35       kBeg, kEnd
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
#-145-------------------------
#
SOLID
78
/Interior/Main board/U1 Processor/Lead 3 (1)
63
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      32      32       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
78
/Interior/Main board/U1 Processor/Lead 3 (1)
63
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      31      32       kBeg, kEnd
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
SOLID
79
/Interior/Main board/U1 Processor/Lead 3 (2)
64
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      32      32       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-148-------------------------
#
HSRC
79
/Interior/Main board/U1 Processor/Lead 3 (2)
64
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      31      32       kBeg, kEnd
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
#-149-------------------------
#
SOLID
80
/Interior/Main board/U1 Processor/Lead 3 (3)
65
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      32      32       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-150-------------------------
#
HSRC
80
/Interior/Main board/U1 Processor/Lead 3 (3)
65
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      31      32       kBeg, kEnd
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
#-151-------------------------
#
SOLID
81
/Interior/Main board/U1 Processor/Lead 31 (1)
66
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      32      32       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-152-------------------------
#
HSRC
81
/Interior/Main board/U1 Processor/Lead 31 (1)
66
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      31      32       kBeg, kEnd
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
#-153-------------------------
#
SOLID
82
/Interior/Main board/U1 Processor/Lead 31 (2)
67
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      32      32       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-154-------------------------
#
HSRC
82
/Interior/Main board/U1 Processor/Lead 31 (2)
67
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      31      32       kBeg, kEnd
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
#-155-------------------------
#
SOLID
83
/Interior/Main board/U1 Processor/Lead 31 (3)
68
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      32      32       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-156-------------------------
#
HSRC
83
/Interior/Main board/U1 Processor/Lead 31 (3)
68
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      31      32       kBeg, kEnd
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
#-157-------------------------
#
SOLID
84
/Interior/Main board/U1 Processor/Lead 2 (1)
69
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      29      29       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-158-------------------------
#
HSRC
84
/Interior/Main board/U1 Processor/Lead 2 (1)
69
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      28      29       kBeg, kEnd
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
#-159-------------------------
#
SOLID
85
/Interior/Main board/U1 Processor/Lead 2 (2)
70
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      29      29       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-160-------------------------
#
HSRC
85
/Interior/Main board/U1 Processor/Lead 2 (2)
70
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      28      29       kBeg, kEnd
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
#-161-------------------------
#
SOLID
86
/Interior/Main board/U1 Processor/Lead 2 (3)
71
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      29      29       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-162-------------------------
#
HSRC
86
/Interior/Main board/U1 Processor/Lead 2 (3)
71
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      28      29       kBeg, kEnd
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
#-163-------------------------
#
SOLID
87
/Interior/Main board/U1 Processor/Lead 32 (1)
72
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      29      29       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-164-------------------------
#
HSRC
87
/Interior/Main board/U1 Processor/Lead 32 (1)
72
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      28      29       kBeg, kEnd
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
#-165-------------------------
#
SOLID
88
/Interior/Main board/U1 Processor/Lead 32 (2)
73
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      29      29       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-166-------------------------
#
HSRC
88
/Interior/Main board/U1 Processor/Lead 32 (2)
73
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      28      29       kBeg, kEnd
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
#-167-------------------------
#
SOLID
89
/Interior/Main board/U1 Processor/Lead 32 (3)
74
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      29      29       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-168-------------------------
#
HSRC
89
/Interior/Main board/U1 Processor/Lead 32 (3)
74
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      28      29       kBeg, kEnd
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
#-169-------------------------
#
SOLID
90
/Interior/Main board/U1 Processor/Lead 1 (1)
75
      14      16       iBeg, iEnd
      16      16       jBeg, jEnd
      26      26       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-170-------------------------
#
HSRC
90
/Interior/Main board/U1 Processor/Lead 1 (1)
75
      13      16       iBeg, iEnd
      15      16       jBeg, jEnd
      25      26       kBeg, kEnd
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
#-171-------------------------
#
SOLID
91
/Interior/Main board/U1 Processor/Lead 1 (2)
76
      12      13       iBeg, iEnd
       9       9       jBeg, jEnd
      26      26       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-172-------------------------
#
HSRC
91
/Interior/Main board/U1 Processor/Lead 1 (2)
76
      11      13       iBeg, iEnd
       8       9       jBeg, jEnd
      25      26       kBeg, kEnd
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
#-173-------------------------
#
SOLID
92
/Interior/Main board/U1 Processor/Lead 1 (3)
77
      14      14       iBeg, iEnd
       9      15       jBeg, jEnd
      26      26       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-174-------------------------
#
HSRC
92
/Interior/Main board/U1 Processor/Lead 1 (3)
77
      13      14       iBeg, iEnd
       8      15       jBeg, jEnd
      25      26       kBeg, kEnd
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
#-175-------------------------
#
SOLID
93
/Interior/Main board/U1 Processor/Lead 33 (1)
78
      52      54       iBeg, iEnd
      16      16       jBeg, jEnd
      26      26       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-176-------------------------
#
HSRC
93
/Interior/Main board/U1 Processor/Lead 33 (1)
78
      51      54       iBeg, iEnd
      15      16       jBeg, jEnd
      25      26       kBeg, kEnd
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
#-177-------------------------
#
SOLID
94
/Interior/Main board/U1 Processor/Lead 33 (2)
79
      55      56       iBeg, iEnd
       9       9       jBeg, jEnd
      26      26       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-178-------------------------
#
HSRC
94
/Interior/Main board/U1 Processor/Lead 33 (2)
79
      54      56       iBeg, iEnd
       8       9       jBeg, jEnd
      25      26       kBeg, kEnd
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
#-179-------------------------
#
SOLID
95
/Interior/Main board/U1 Processor/Lead 33 (3)
80
      54      54       iBeg, iEnd
       9      15       jBeg, jEnd
      26      26       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-180-------------------------
#
HSRC
95
/Interior/Main board/U1 Processor/Lead 33 (3)
80
      53      54       iBeg, iEnd
       8      15       jBeg, jEnd
      25      26       kBeg, kEnd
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
#-181-------------------------
#
SOLID
96
/Interior/Main board/U1 Processor/Lead 12 (1)
81
      19      19       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-182-------------------------
#
HSRC
96
/Interior/Main board/U1 Processor/Lead 12 (1)
81
      18      19       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-183-------------------------
#
SOLID
97
/Interior/Main board/U1 Processor/Lead 12 (2)
82
      19      19       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-184-------------------------
#
HSRC
97
/Interior/Main board/U1 Processor/Lead 12 (2)
82
      18      19       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-185-------------------------
#
SOLID
98
/Interior/Main board/U1 Processor/Lead 12 (3)
83
      19      19       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-186-------------------------
#
HSRC
98
/Interior/Main board/U1 Processor/Lead 12 (3)
83
      18      19       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-187-------------------------
#
SOLID
99
/Interior/Main board/U1 Processor/Lead 44 (1)
84
      19      19       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-188-------------------------
#
HSRC
99
/Interior/Main board/U1 Processor/Lead 44 (1)
84
      18      19       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-189-------------------------
#
SOLID
100
/Interior/Main board/U1 Processor/Lead 44 (2)
85
      19      19       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-190-------------------------
#
HSRC
100
/Interior/Main board/U1 Processor/Lead 44 (2)
85
      18      19       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-191-------------------------
#
SOLID
101
/Interior/Main board/U1 Processor/Lead 44 (3)
86
      19      19       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-192-------------------------
#
HSRC
101
/Interior/Main board/U1 Processor/Lead 44 (3)
86
      18      19       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-193-------------------------
#
SOLID
102
/Interior/Main board/U1 Processor/Lead 13 (1)
87
      22      22       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-194-------------------------
#
HSRC
102
/Interior/Main board/U1 Processor/Lead 13 (1)
87
      21      22       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-195-------------------------
#
SOLID
103
/Interior/Main board/U1 Processor/Lead 13 (2)
88
      22      22       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-196-------------------------
#
HSRC
103
/Interior/Main board/U1 Processor/Lead 13 (2)
88
      21      22       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-197-------------------------
#
SOLID
104
/Interior/Main board/U1 Processor/Lead 13 (3)
89
      22      22       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-198-------------------------
#
HSRC
104
/Interior/Main board/U1 Processor/Lead 13 (3)
89
      21      22       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-199-------------------------
#
SOLID
105
/Interior/Main board/U1 Processor/Lead 43 (1)
90
      22      22       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-200-------------------------
#
HSRC
105
/Interior/Main board/U1 Processor/Lead 43 (1)
90
      21      22       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-201-------------------------
#
SOLID
106
/Interior/Main board/U1 Processor/Lead 43 (2)
91
      22      22       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-202-------------------------
#
HSRC
106
/Interior/Main board/U1 Processor/Lead 43 (2)
91
      21      22       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-203-------------------------
#
SOLID
107
/Interior/Main board/U1 Processor/Lead 43 (3)
92
      22      22       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-204-------------------------
#
HSRC
107
/Interior/Main board/U1 Processor/Lead 43 (3)
92
      21      22       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-205-------------------------
#
SOLID
108
/Interior/Main board/U1 Processor/Lead 14 (1)
93
      25      25       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-206-------------------------
#
HSRC
108
/Interior/Main board/U1 Processor/Lead 14 (1)
93
      24      25       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-207-------------------------
#
SOLID
109
/Interior/Main board/U1 Processor/Lead 14 (2)
94
      25      25       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-208-------------------------
#
HSRC
109
/Interior/Main board/U1 Processor/Lead 14 (2)
94
      24      25       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-209-------------------------
#
SOLID
110
/Interior/Main board/U1 Processor/Lead 14 (3)
95
      25      25       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-210-------------------------
#
HSRC
110
/Interior/Main board/U1 Processor/Lead 14 (3)
95
      24      25       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-211-------------------------
#
SOLID
111
/Interior/Main board/U1 Processor/Lead 42 (1)
96
      25      25       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-212-------------------------
#
HSRC
111
/Interior/Main board/U1 Processor/Lead 42 (1)
96
      24      25       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-213-------------------------
#
SOLID
112
/Interior/Main board/U1 Processor/Lead 42 (2)
97
      25      25       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-214-------------------------
#
HSRC
112
/Interior/Main board/U1 Processor/Lead 42 (2)
97
      24      25       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-215-------------------------
#
SOLID
113
/Interior/Main board/U1 Processor/Lead 42 (3)
98
      25      25       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-216-------------------------
#
HSRC
113
/Interior/Main board/U1 Processor/Lead 42 (3)
98
      24      25       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-217-------------------------
#
SOLID
114
/Interior/Main board/U1 Processor/Lead 15 (1)
99
      28      28       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-218-------------------------
#
HSRC
114
/Interior/Main board/U1 Processor/Lead 15 (1)
99
      27      28       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-219-------------------------
#
SOLID
115
/Interior/Main board/U1 Processor/Lead 15 (2)
100
      28      28       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-220-------------------------
#
HSRC
115
/Interior/Main board/U1 Processor/Lead 15 (2)
100
      27      28       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-221-------------------------
#
SOLID
116
/Interior/Main board/U1 Processor/Lead 15 (3)
101
      28      28       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-222-------------------------
#
HSRC
116
/Interior/Main board/U1 Processor/Lead 15 (3)
101
      27      28       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-223-------------------------
#
SOLID
117
/Interior/Main board/U1 Processor/Lead 41 (1)
102
      28      28       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-224-------------------------
#
HSRC
117
/Interior/Main board/U1 Processor/Lead 41 (1)
102
      27      28       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-225-------------------------
#
SOLID
118
/Interior/Main board/U1 Processor/Lead 41 (2)
103
      28      28       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-226-------------------------
#
HSRC
118
/Interior/Main board/U1 Processor/Lead 41 (2)
103
      27      28       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-227-------------------------
#
SOLID
119
/Interior/Main board/U1 Processor/Lead 41 (3)
104
      28      28       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-228-------------------------
#
HSRC
119
/Interior/Main board/U1 Processor/Lead 41 (3)
104
      27      28       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-229-------------------------
#
SOLID
120
/Interior/Main board/U1 Processor/Lead 16 (1)
105
      31      31       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-230-------------------------
#
HSRC
120
/Interior/Main board/U1 Processor/Lead 16 (1)
105
      30      31       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-231-------------------------
#
SOLID
121
/Interior/Main board/U1 Processor/Lead 16 (2)
106
      31      31       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-232-------------------------
#
HSRC
121
/Interior/Main board/U1 Processor/Lead 16 (2)
106
      30      31       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-233-------------------------
#
SOLID
122
/Interior/Main board/U1 Processor/Lead 16 (3)
107
      31      31       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-234-------------------------
#
HSRC
122
/Interior/Main board/U1 Processor/Lead 16 (3)
107
      30      31       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-235-------------------------
#
SOLID
123
/Interior/Main board/U1 Processor/Lead 40 (1)
108
      31      31       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-236-------------------------
#
HSRC
123
/Interior/Main board/U1 Processor/Lead 40 (1)
108
      30      31       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-237-------------------------
#
SOLID
124
/Interior/Main board/U1 Processor/Lead 40 (2)
109
      31      31       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-238-------------------------
#
HSRC
124
/Interior/Main board/U1 Processor/Lead 40 (2)
109
      30      31       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-239-------------------------
#
SOLID
125
/Interior/Main board/U1 Processor/Lead 40 (3)
110
      31      31       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-240-------------------------
#
HSRC
125
/Interior/Main board/U1 Processor/Lead 40 (3)
110
      30      31       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-241-------------------------
#
SOLID
126
/Interior/Main board/U1 Processor/Lead 17 (1)
111
      34      34       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-242-------------------------
#
HSRC
126
/Interior/Main board/U1 Processor/Lead 17 (1)
111
      33      34       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-243-------------------------
#
SOLID
127
/Interior/Main board/U1 Processor/Lead 17 (2)
112
      34      34       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-244-------------------------
#
HSRC
127
/Interior/Main board/U1 Processor/Lead 17 (2)
112
      33      34       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-245-------------------------
#
SOLID
128
/Interior/Main board/U1 Processor/Lead 17 (3)
113
      34      34       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-246-------------------------
#
HSRC
128
/Interior/Main board/U1 Processor/Lead 17 (3)
113
      33      34       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-247-------------------------
#
SOLID
129
/Interior/Main board/U1 Processor/Lead 39 (1)
114
      34      34       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-248-------------------------
#
HSRC
129
/Interior/Main board/U1 Processor/Lead 39 (1)
114
      33      34       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-249-------------------------
#
SOLID
130
/Interior/Main board/U1 Processor/Lead 39 (2)
115
      34      34       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-250-------------------------
#
HSRC
130
/Interior/Main board/U1 Processor/Lead 39 (2)
115
      33      34       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-251-------------------------
#
SOLID
131
/Interior/Main board/U1 Processor/Lead 39 (3)
116
      34      34       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-252-------------------------
#
HSRC
131
/Interior/Main board/U1 Processor/Lead 39 (3)
116
      33      34       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-253-------------------------
#
SOLID
132
/Interior/Main board/U1 Processor/Lead 18 (1)
117
      37      37       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-254-------------------------
#
HSRC
132
/Interior/Main board/U1 Processor/Lead 18 (1)
117
      36      37       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-255-------------------------
#
SOLID
133
/Interior/Main board/U1 Processor/Lead 18 (2)
118
      37      37       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-256-------------------------
#
HSRC
133
/Interior/Main board/U1 Processor/Lead 18 (2)
118
      36      37       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-257-------------------------
#
SOLID
134
/Interior/Main board/U1 Processor/Lead 18 (3)
119
      37      37       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-258-------------------------
#
HSRC
134
/Interior/Main board/U1 Processor/Lead 18 (3)
119
      36      37       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-259-------------------------
#
SOLID
135
/Interior/Main board/U1 Processor/Lead 38 (1)
120
      37      37       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-260-------------------------
#
HSRC
135
/Interior/Main board/U1 Processor/Lead 38 (1)
120
      36      37       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-261-------------------------
#
SOLID
136
/Interior/Main board/U1 Processor/Lead 38 (2)
121
      37      37       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-262-------------------------
#
HSRC
136
/Interior/Main board/U1 Processor/Lead 38 (2)
121
      36      37       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-263-------------------------
#
SOLID
137
/Interior/Main board/U1 Processor/Lead 38 (3)
122
      37      37       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-264-------------------------
#
HSRC
137
/Interior/Main board/U1 Processor/Lead 38 (3)
122
      36      37       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-265-------------------------
#
SOLID
138
/Interior/Main board/U1 Processor/Lead 19 (1)
123
      40      40       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-266-------------------------
#
HSRC
138
/Interior/Main board/U1 Processor/Lead 19 (1)
123
      39      40       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-267-------------------------
#
SOLID
139
/Interior/Main board/U1 Processor/Lead 19 (2)
124
      40      40       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-268-------------------------
#
HSRC
139
/Interior/Main board/U1 Processor/Lead 19 (2)
124
      39      40       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-269-------------------------
#
SOLID
140
/Interior/Main board/U1 Processor/Lead 19 (3)
125
      40      40       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-270-------------------------
#
HSRC
140
/Interior/Main board/U1 Processor/Lead 19 (3)
125
      39      40       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-271-------------------------
#
SOLID
141
/Interior/Main board/U1 Processor/Lead 37 (1)
126
      40      40       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-272-------------------------
#
HSRC
141
/Interior/Main board/U1 Processor/Lead 37 (1)
126
      39      40       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-273-------------------------
#
SOLID
142
/Interior/Main board/U1 Processor/Lead 37 (2)
127
      40      40       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-274-------------------------
#
HSRC
142
/Interior/Main board/U1 Processor/Lead 37 (2)
127
      39      40       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-275-------------------------
#
SOLID
143
/Interior/Main board/U1 Processor/Lead 37 (3)
128
      40      40       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-276-------------------------
#
HSRC
143
/Interior/Main board/U1 Processor/Lead 37 (3)
128
      39      40       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-277-------------------------
#
SOLID
144
/Interior/Main board/U1 Processor/Lead 20 (1)
129
      43      43       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-278-------------------------
#
HSRC
144
/Interior/Main board/U1 Processor/Lead 20 (1)
129
      42      43       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-279-------------------------
#
SOLID
145
/Interior/Main board/U1 Processor/Lead 20 (2)
130
      43      43       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-280-------------------------
#
HSRC
145
/Interior/Main board/U1 Processor/Lead 20 (2)
130
      42      43       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-281-------------------------
#
SOLID
146
/Interior/Main board/U1 Processor/Lead 20 (3)
131
      43      43       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-282-------------------------
#
HSRC
146
/Interior/Main board/U1 Processor/Lead 20 (3)
131
      42      43       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-283-------------------------
#
SOLID
147
/Interior/Main board/U1 Processor/Lead 36 (1)
132
      43      43       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-284-------------------------
#
HSRC
147
/Interior/Main board/U1 Processor/Lead 36 (1)
132
      42      43       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-285-------------------------
#
SOLID
148
/Interior/Main board/U1 Processor/Lead 36 (2)
133
      43      43       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-286-------------------------
#
HSRC
148
/Interior/Main board/U1 Processor/Lead 36 (2)
133
      42      43       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-287-------------------------
#
SOLID
149
/Interior/Main board/U1 Processor/Lead 36 (3)
134
      43      43       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-288-------------------------
#
HSRC
149
/Interior/Main board/U1 Processor/Lead 36 (3)
134
      42      43       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-289-------------------------
#
SOLID
150
/Interior/Main board/U1 Processor/Lead 21 (1)
135
      46      46       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-290-------------------------
#
HSRC
150
/Interior/Main board/U1 Processor/Lead 21 (1)
135
      45      46       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-291-------------------------
#
SOLID
151
/Interior/Main board/U1 Processor/Lead 21 (2)
136
      46      46       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-292-------------------------
#
HSRC
151
/Interior/Main board/U1 Processor/Lead 21 (2)
136
      45      46       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-293-------------------------
#
SOLID
152
/Interior/Main board/U1 Processor/Lead 21 (3)
137
      46      46       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-294-------------------------
#
HSRC
152
/Interior/Main board/U1 Processor/Lead 21 (3)
137
      45      46       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-295-------------------------
#
SOLID
153
/Interior/Main board/U1 Processor/Lead 35 (1)
138
      46      46       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-296-------------------------
#
HSRC
153
/Interior/Main board/U1 Processor/Lead 35 (1)
138
      45      46       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-297-------------------------
#
SOLID
154
/Interior/Main board/U1 Processor/Lead 35 (2)
139
      46      46       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-298-------------------------
#
HSRC
154
/Interior/Main board/U1 Processor/Lead 35 (2)
139
      45      46       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-299-------------------------
#
SOLID
155
/Interior/Main board/U1 Processor/Lead 35 (3)
140
      46      46       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-300-------------------------
#
HSRC
155
/Interior/Main board/U1 Processor/Lead 35 (3)
140
      45      46       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-301-------------------------
#
SOLID
156
/Interior/Main board/U1 Processor/Lead 22 (1)
141
      49      49       iBeg, iEnd
      16      16       jBeg, jEnd
      59      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-302-------------------------
#
HSRC
156
/Interior/Main board/U1 Processor/Lead 22 (1)
141
      48      49       iBeg, iEnd
      15      16       jBeg, jEnd
      58      62       kBeg, kEnd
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
#-303-------------------------
#
SOLID
157
/Interior/Main board/U1 Processor/Lead 22 (2)
142
      49      49       iBeg, iEnd
       9       9       jBeg, jEnd
      63      64       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-304-------------------------
#
HSRC
157
/Interior/Main board/U1 Processor/Lead 22 (2)
142
      48      49       iBeg, iEnd
       8       9       jBeg, jEnd
      62      64       kBeg, kEnd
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
#-305-------------------------
#
SOLID
158
/Interior/Main board/U1 Processor/Lead 22 (3)
143
      49      49       iBeg, iEnd
       9      15       jBeg, jEnd
      62      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-306-------------------------
#
HSRC
158
/Interior/Main board/U1 Processor/Lead 22 (3)
143
      48      49       iBeg, iEnd
       8      15       jBeg, jEnd
      61      62       kBeg, kEnd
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
#-307-------------------------
#
SOLID
159
/Interior/Main board/U1 Processor/Lead 34 (1)
144
      49      49       iBeg, iEnd
      16      16       jBeg, jEnd
      21      23       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-308-------------------------
#
HSRC
159
/Interior/Main board/U1 Processor/Lead 34 (1)
144
      48      49       iBeg, iEnd
      15      16       jBeg, jEnd
      20      23       kBeg, kEnd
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
#-309-------------------------
#
SOLID
160
/Interior/Main board/U1 Processor/Lead 34 (2)
145
      49      49       iBeg, iEnd
       9       9       jBeg, jEnd
      19      20       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-310-------------------------
#
HSRC
160
/Interior/Main board/U1 Processor/Lead 34 (2)
145
      48      49       iBeg, iEnd
       8       9       jBeg, jEnd
      18      20       kBeg, kEnd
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
#-311-------------------------
#
SOLID
161
/Interior/Main board/U1 Processor/Lead 34 (3)
146
      49      49       iBeg, iEnd
       9      15       jBeg, jEnd
      21      21       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-312-------------------------
#
HSRC
161
/Interior/Main board/U1 Processor/Lead 34 (3)
146
      48      49       iBeg, iEnd
       8      15       jBeg, jEnd
      20      21       kBeg, kEnd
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
#-313-------------------------
#
SOLID
162
/Interior/Main board/U1 Heat sink/Base
147
      12      56       iBeg, iEnd
      24      29       jBeg, jEnd
      19      64       kBeg, kEnd
       2               type_SOLID
  2.259400000E+02      lam_SOLID_X
  2.259400000E+02      lam_SOLID_Y
  2.259400000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  2.259400000E+02      #0: SBL.lam.Value
  2.698000000E+03      rho_SOLID
  9.205000000E+02      C_SOLID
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
#-314-------------------------
#
HSRC
162
/Interior/Main board/U1 Heat sink/Base
147
      11      56       iBeg, iEnd
      23      29       jBeg, jEnd
      18      64       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       3               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-315-------------------------
#
SOLID
163
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x1
148
      12      56       iBeg, iEnd
      30      39       jBeg, jEnd
      61      64       kBeg, kEnd
       2               type_SOLID
  2.259400000E+02      lam_SOLID_X
  2.259400000E+02      lam_SOLID_Y
  2.259400000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  2.259400000E+02      #0: SBL.lam.Value
  2.698000000E+03      rho_SOLID
  9.205000000E+02      C_SOLID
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
#-316-------------------------
#
HSRC
163
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x1
148
      11      56       iBeg, iEnd
      29      39       jBeg, jEnd
      60      64       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       3               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-317-------------------------
#
SOLID
164
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x2
149
      12      56       iBeg, iEnd
      30      39       jBeg, jEnd
      50      54       kBeg, kEnd
       2               type_SOLID
  2.259400000E+02      lam_SOLID_X
  2.259400000E+02      lam_SOLID_Y
  2.259400000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  2.259400000E+02      #0: SBL.lam.Value
  2.698000000E+03      rho_SOLID
  9.205000000E+02      C_SOLID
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
#-318-------------------------
#
HSRC
164
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x2
149
      11      56       iBeg, iEnd
      29      39       jBeg, jEnd
      49      54       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       3               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-319-------------------------
#
SOLID
165
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x3
150
      12      56       iBeg, iEnd
      30      39       jBeg, jEnd
      39      43       kBeg, kEnd
       2               type_SOLID
  2.259400000E+02      lam_SOLID_X
  2.259400000E+02      lam_SOLID_Y
  2.259400000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  2.259400000E+02      #0: SBL.lam.Value
  2.698000000E+03      rho_SOLID
  9.205000000E+02      C_SOLID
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
#-320-------------------------
#
HSRC
165
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x3
150
      11      56       iBeg, iEnd
      29      39       jBeg, jEnd
      38      43       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       3               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-321-------------------------
#
SOLID
166
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x4
151
      12      56       iBeg, iEnd
      30      39       jBeg, jEnd
      28      31       kBeg, kEnd
       2               type_SOLID
  2.259400000E+02      lam_SOLID_X
  2.259400000E+02      lam_SOLID_Y
  2.259400000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  2.259400000E+02      #0: SBL.lam.Value
  2.698000000E+03      rho_SOLID
  9.205000000E+02      C_SOLID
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
#-322-------------------------
#
HSRC
166
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x4
151
      11      56       iBeg, iEnd
      29      39       jBeg, jEnd
      27      31       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       3               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-323-------------------------
#
SOLID
167
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x5
152
      12      56       iBeg, iEnd
      30      39       jBeg, jEnd
      19      22       kBeg, kEnd
       2               type_SOLID
  2.259400000E+02      lam_SOLID_X
  2.259400000E+02      lam_SOLID_Y
  2.259400000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  2.259400000E+02      #0: SBL.lam.Value
  2.698000000E+03      rho_SOLID
  9.205000000E+02      C_SOLID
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
#-324-------------------------
#
HSRC
167
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x5
152
      11      56       iBeg, iEnd
      29      39       jBeg, jEnd
      18      22       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       3               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
#
#-325-------------------------
#
SOLID
168
/Interior/Main board/U2 Driver/Mold
153
      69      72       iBeg, iEnd
       9      20       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-326-------------------------
#
HSRC
168
/Interior/Main board/U2 Driver/Mold
153
      68      72       iBeg, iEnd
       8      20       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-327-------------------------
#
SOLID
169
/Interior/Main board/U2 Driver/Mold
153
      79      82       iBeg, iEnd
       9      20       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-328-------------------------
#
HSRC
169
/Interior/Main board/U2 Driver/Mold
153
      78      82       iBeg, iEnd
       8      20       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-329-------------------------
#
SOLID
170
/Interior/Main board/U2 Driver/Mold
153
      73      78       iBeg, iEnd
       9      18       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-330-------------------------
#
HSRC
170
/Interior/Main board/U2 Driver/Mold
153
      72      78       iBeg, iEnd
       8      18       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-331-------------------------
#
SOLID
171
/Interior/Main board/U2 Driver/Mold
153
      73      78       iBeg, iEnd
      19      20       jBeg, jEnd
      50      58       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-332-------------------------
#
HSRC
171
/Interior/Main board/U2 Driver/Mold
153
      72      78       iBeg, iEnd
      18      20       jBeg, jEnd
      49      58       kBeg, kEnd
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
#-333-------------------------
#
SOLID
172
/Interior/Main board/U2 Driver/Mold
153
      73      78       iBeg, iEnd
      19      20       jBeg, jEnd
      71      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-334-------------------------
#
HSRC
172
/Interior/Main board/U2 Driver/Mold
153
      72      78       iBeg, iEnd
      18      20       jBeg, jEnd
      70      77       kBeg, kEnd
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
#-335-------------------------
#
SOLID
173
/Interior/Main board/U2 Driver/Mold
153
      69      73       iBeg, iEnd
      23      27       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-336-------------------------
#
HSRC
173
/Interior/Main board/U2 Driver/Mold
153
      68      73       iBeg, iEnd
      22      27       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-337-------------------------
#
SOLID
174
/Interior/Main board/U2 Driver/Mold
153
      78      82       iBeg, iEnd
      23      27       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-338-------------------------
#
HSRC
174
/Interior/Main board/U2 Driver/Mold
153
      77      82       iBeg, iEnd
      22      27       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-339-------------------------
#
SOLID
175
/Interior/Main board/U2 Driver/Mold
153
      74      77       iBeg, iEnd
      24      27       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-340-------------------------
#
HSRC
175
/Interior/Main board/U2 Driver/Mold
153
      73      77       iBeg, iEnd
      23      27       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-341-------------------------
#
SOLID
176
/Interior/Main board/U2 Driver/Mold
153
      74      77       iBeg, iEnd
      23      23       jBeg, jEnd
      50      62       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-342-------------------------
#
HSRC
176
/Interior/Main board/U2 Driver/Mold
153
      73      77       iBeg, iEnd
      22      23       jBeg, jEnd
      49      62       kBeg, kEnd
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
#-343-------------------------
#
SOLID
177
/Interior/Main board/U2 Driver/Mold
153
      74      77       iBeg, iEnd
      23      23       jBeg, jEnd
      69      77       kBeg, kEnd
       2               type_SOLID
  7.000000000E-01      lam_SOLID_X
  7.000000000E-01      lam_SOLID_Y
  7.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  7.000000000E-01      #0: SBL.lam.Value
  1.780000000E+03      rho_SOLID
  8.700000000E+02      C_SOLID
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
#-344-------------------------
#
HSRC
177
/Interior/Main board/U2 Driver/Mold
153
      73      77       iBeg, iEnd
      22      23       jBeg, jEnd
      68      77       kBeg, kEnd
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
#-345-------------------------
#
SOLID
178
/Interior/Main board/U2 Driver/Leadframe
154
      69      73       iBeg, iEnd
      21      22       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-346-------------------------
#
HSRC
178
/Interior/Main board/U2 Driver/Leadframe
154
      68      73       iBeg, iEnd
      20      22       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-347-------------------------
#
SOLID
179
/Interior/Main board/U2 Driver/Leadframe
154
      78      82       iBeg, iEnd
      21      22       jBeg, jEnd
      50      77       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-348-------------------------
#
HSRC
179
/Interior/Main board/U2 Driver/Leadframe
154
      77      82       iBeg, iEnd
      20      22       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-349-------------------------
#
SOLID
180
/Interior/Main board/U2 Driver/Leadframe
154
      74      77       iBeg, iEnd
      21      22       jBeg, jEnd
      50      62       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-350-------------------------
#
HSRC
180
/Interior/Main board/U2 Driver/Leadframe
154
      73      77       iBeg, iEnd
      20      22       jBeg, jEnd
      49      62       kBeg, kEnd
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
#-351-------------------------
#
SOLID
181
/Interior/Main board/U2 Driver/Leadframe
154
      74      77       iBeg, iEnd
      21      22       jBeg, jEnd
      69      77       kBeg, kEnd
       2               type_SOLID
  1.795232500E+02      lam_SOLID_X
  1.795232500E+02      lam_SOLID_Y
  1.795232500E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-352-------------------------
#
HSRC
181
/Interior/Main board/U2 Driver/Leadframe
154
      73      77       iBeg, iEnd
      20      22       jBeg, jEnd
      68      77       kBeg, kEnd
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
#-353-------------------------
#
SOLID
182
/Interior/Main board/U2 Driver/Die
155
      74      77       iBeg, iEnd
      21      23       jBeg, jEnd
      63      68       kBeg, kEnd
       2               type_SOLID
  1.482100000E+02      lam_SOLID_X
  1.482100000E+02      lam_SOLID_Y
  1.482100000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.482100000E+02      #0: SBL.lam.Value
  2.330000000E+03      rho_SOLID
  7.075700000E+02      C_SOLID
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
#-354-------------------------
#
HSRC
182
/Interior/Main board/U2 Driver/Die
155
      73      77       iBeg, iEnd
      20      23       jBeg, jEnd
      62      68       kBeg, kEnd
       1               Type_HSRC
  1.000000000E+00      Const_Power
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
#-355-------------------------
#
SOLID
183
/Interior/Main board/U2 Driver/Paddle
156
      73      78       iBeg, iEnd
      19      20       jBeg, jEnd
      59      70       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-356-------------------------
#
HSRC
183
/Interior/Main board/U2 Driver/Paddle
156
      72      78       iBeg, iEnd
      18      20       jBeg, jEnd
      58      70       kBeg, kEnd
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
#-357-------------------------
#
PLATE
184
/Interior/Main board/U2 Driver/Attach
157
       2      20       nNorm, jCell
      63      68       kBeg, kEnd
      74      77       iBeg, iEnd
       2               type_PLATE
       F               disk_PLATE
  2.540000000E-05      h_PLATE
  1.900000000E+00      lam_PLATE
  1.900000000E+00      lam_PLATE_Z
  1.900000000E+00      lam_PLATE_X
  1.000000000E-03      rgh1_PLATE
  1.000000000E-03      rgh2_PLATE
  9.000000000E-01      emiss1_PLATE
  9.000000000E-01      emiss2_PLATE
  5.000000000E-02      hRes_PLATE
       1               PLT.Temperature.numPoints
  0.000000000E+00      #0: PLT.Temperature.Time
  0.000000000E+00      #0: PLT.Temperature.T
#
#-358-------------------------
#
HSRC
184
/Interior/Main board/U2 Driver/Attach
157
      73      77       iBeg, iEnd
      20      20       jBeg, jEnd
      62      68       kBeg, kEnd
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
#-359-------------------------
#
PLATE
185
/Interior/Main board/U2 Driver/Air gap
158
       2       8       nNorm, jCell
      50      77       kBeg, kEnd
      69      82       iBeg, iEnd
       2               type_PLATE
       F               disk_PLATE
  3.810000000E-04      h_PLATE
  2.600000000E-02      lam_PLATE
  2.600000000E-02      lam_PLATE_Z
  2.600000000E-02      lam_PLATE_X
  1.000000000E-03      rgh1_PLATE
  1.000000000E-03      rgh2_PLATE
  9.000000000E-01      emiss1_PLATE
  9.000000000E-01      emiss2_PLATE
  5.000000000E-02      hRes_PLATE
       1               PLT.Temperature.numPoints
  0.000000000E+00      #0: PLT.Temperature.Time
  0.000000000E+00      #0: PLT.Temperature.T
#
#-360-------------------------
#
HSRC
185
/Interior/Main board/U2 Driver/Air gap
158
      68      82       iBeg, iEnd
       8       8       jBeg, jEnd
      49      77       kBeg, kEnd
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
#-361-------------------------
#
SOLID
186
/Interior/Main board/U2 Driver/Lead up 1
159
      66      68       iBeg, iEnd
      21      22       jBeg, jEnd
      75      75       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-362-------------------------
#
HSRC
186
/Interior/Main board/U2 Driver/Lead up 1
159
      65      68       iBeg, iEnd
      20      22       jBeg, jEnd
      74      75       kBeg, kEnd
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
#-363-------------------------
#
SOLID
187
/Interior/Main board/U2 Driver/Lead down 1
160
      66      66       iBeg, iEnd
       9      20       jBeg, jEnd
      75      75       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-364-------------------------
#
HSRC
187
/Interior/Main board/U2 Driver/Lead down 1
160
      65      66       iBeg, iEnd
       8      20       jBeg, jEnd
      74      75       kBeg, kEnd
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
#-365-------------------------
#
SOLID
188
/Interior/Main board/U2 Driver/Lead up 2
161
      66      68       iBeg, iEnd
      21      22       jBeg, jEnd
      69      69       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-366-------------------------
#
HSRC
188
/Interior/Main board/U2 Driver/Lead up 2
161
      65      68       iBeg, iEnd
      20      22       jBeg, jEnd
      68      69       kBeg, kEnd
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
#-367-------------------------
#
SOLID
189
/Interior/Main board/U2 Driver/Lead down 2
162
      66      66       iBeg, iEnd
       9      20       jBeg, jEnd
      69      69       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-368-------------------------
#
HSRC
189
/Interior/Main board/U2 Driver/Lead down 2
162
      65      66       iBeg, iEnd
       8      20       jBeg, jEnd
      68      69       kBeg, kEnd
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
#-369-------------------------
#
SOLID
190
/Interior/Main board/U2 Driver/Lead up 3
163
      66      68       iBeg, iEnd
      21      22       jBeg, jEnd
      61      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-370-------------------------
#
HSRC
190
/Interior/Main board/U2 Driver/Lead up 3
163
      65      68       iBeg, iEnd
      20      22       jBeg, jEnd
      60      62       kBeg, kEnd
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
#-371-------------------------
#
SOLID
191
/Interior/Main board/U2 Driver/Lead down 3
164
      66      66       iBeg, iEnd
       9      20       jBeg, jEnd
      61      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-372-------------------------
#
HSRC
191
/Interior/Main board/U2 Driver/Lead down 3
164
      65      66       iBeg, iEnd
       8      20       jBeg, jEnd
      60      62       kBeg, kEnd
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
#-373-------------------------
#
SOLID
192
/Interior/Main board/U2 Driver/Lead up 4
165
      66      68       iBeg, iEnd
      21      22       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-374-------------------------
#
HSRC
192
/Interior/Main board/U2 Driver/Lead up 4
165
      65      68       iBeg, iEnd
      20      22       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-375-------------------------
#
SOLID
193
/Interior/Main board/U2 Driver/Lead down 4
166
      66      66       iBeg, iEnd
       9      20       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-376-------------------------
#
HSRC
193
/Interior/Main board/U2 Driver/Lead down 4
166
      65      66       iBeg, iEnd
       8      20       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-377-------------------------
#
SOLID
194
/Interior/Main board/U2 Driver/Lead up 5
167
      83      85       iBeg, iEnd
      21      22       jBeg, jEnd
      75      75       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-378-------------------------
#
HSRC
194
/Interior/Main board/U2 Driver/Lead up 5
167
      82      85       iBeg, iEnd
      20      22       jBeg, jEnd
      74      75       kBeg, kEnd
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
#-379-------------------------
#
SOLID
195
/Interior/Main board/U2 Driver/Lead down 5
168
      85      85       iBeg, iEnd
       9      20       jBeg, jEnd
      75      75       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-380-------------------------
#
HSRC
195
/Interior/Main board/U2 Driver/Lead down 5
168
      84      85       iBeg, iEnd
       8      20       jBeg, jEnd
      74      75       kBeg, kEnd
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
#-381-------------------------
#
SOLID
196
/Interior/Main board/U2 Driver/Lead up 6
169
      83      85       iBeg, iEnd
      21      22       jBeg, jEnd
      69      69       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-382-------------------------
#
HSRC
196
/Interior/Main board/U2 Driver/Lead up 6
169
      82      85       iBeg, iEnd
      20      22       jBeg, jEnd
      68      69       kBeg, kEnd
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
#-383-------------------------
#
SOLID
197
/Interior/Main board/U2 Driver/Lead down 6
170
      85      85       iBeg, iEnd
       9      20       jBeg, jEnd
      69      69       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-384-------------------------
#
HSRC
197
/Interior/Main board/U2 Driver/Lead down 6
170
      84      85       iBeg, iEnd
       8      20       jBeg, jEnd
      68      69       kBeg, kEnd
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
#-385-------------------------
#
SOLID
198
/Interior/Main board/U2 Driver/Lead up 7
171
      83      85       iBeg, iEnd
      21      22       jBeg, jEnd
      61      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-386-------------------------
#
HSRC
198
/Interior/Main board/U2 Driver/Lead up 7
171
      82      85       iBeg, iEnd
      20      22       jBeg, jEnd
      60      62       kBeg, kEnd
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
#-387-------------------------
#
SOLID
199
/Interior/Main board/U2 Driver/Lead down 7
172
      85      85       iBeg, iEnd
       9      20       jBeg, jEnd
      61      62       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-388-------------------------
#
HSRC
199
/Interior/Main board/U2 Driver/Lead down 7
172
      84      85       iBeg, iEnd
       8      20       jBeg, jEnd
      60      62       kBeg, kEnd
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
#-389-------------------------
#
SOLID
200
/Interior/Main board/U2 Driver/Lead up 8
173
      83      85       iBeg, iEnd
      21      22       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-390-------------------------
#
HSRC
200
/Interior/Main board/U2 Driver/Lead up 8
173
      82      85       iBeg, iEnd
      20      22       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-391-------------------------
#
SOLID
201
/Interior/Main board/U2 Driver/Lead down 8
174
      85      85       iBeg, iEnd
       9      20       jBeg, jEnd
      53      53       kBeg, kEnd
       2               type_SOLID
  3.980850000E+02      lam_SOLID_X
  3.980850000E+02      lam_SOLID_Y
  3.980850000E+02      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  3.980850000E+02      #0: SBL.lam.Value
  9.000784000E+03      rho_SOLID
  3.850217000E+02      C_SOLID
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
#-392-------------------------
#
HSRC
201
/Interior/Main board/U2 Driver/Lead down 8
174
      84      85       iBeg, iEnd
       8      20       jBeg, jEnd
      52      53       kBeg, kEnd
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
#-393-------------------------
#
SOLID
202
/Interior/Regulator
175
      90      93       iBeg, iEnd
       9      25       jBeg, jEnd
      29      64       kBeg, kEnd
       2               type_SOLID
  2.000000000E+01      lam_SOLID_X
  2.000000000E+01      lam_SOLID_Y
  2.000000000E+01      lam_SOLID_Z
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
#-394-------------------------
#
HSRC
202
/Interior/Regulator
175
      89      93       iBeg, iEnd
       8      25       jBeg, jEnd
      28      64       kBeg, kEnd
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
#-395-------------------------
#
HSRC
203
/Interior/Regulator power
176
      89      93       iBeg, iEnd
       8      25       jBeg, jEnd
      28      64       kBeg, kEnd
       1               Type_HSRC
  2.000000000E+00      Const_Power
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
#-396-------------------------
#
SOLID
204
/Interior/Connector
177
       9      60       iBeg, iEnd
       9      31       jBeg, jEnd
       7      10       kBeg, kEnd
       2               type_SOLID
  3.000000000E-01      lam_SOLID_X
  3.000000000E-01      lam_SOLID_Y
  3.000000000E-01      lam_SOLID_Z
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
#-397-------------------------
#
HSRC
204
/Interior/Connector
177
       8      60       iBeg, iEnd
       8      31       jBeg, jEnd
       6      10       kBeg, kEnd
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
#-398-------------------------
#
HSRC
205
/Interior/Connector power
178
       8      60       iBeg, iEnd
       8      31       jBeg, jEnd
       6      10       kBeg, kEnd
       1               Type_HSRC
  2.500000000E-01      Const_Power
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
#-399-------------------------
#
FAN
206
/Interior/Fan/Fan
179
       1       4       nNorm, iCell
       4      43       jBeg, jEnd
      15      77       kBeg, kEnd
       F               FailedFan
       F               UseVelocity
  0.000000000E+00      Velocity
       1               FAN.FlowRate.numPoints
  0.000000000E+00      #0: FAN.FlowRate.dP
  1.500000000E-03      #0: FAN.FlowRate.Q
  0.000000000E+00      turbOut_FAN
  5.000000000E-04      turb_FAN
  0.000000000E+00      omega
  1.000000000E+00      FlowDir_Norm
  0.000000000E+00      FlowDir_Y
 -0.000000000E+00      FlowDir_Z
       1               FAN.GaugePressure.numPoints
  0.000000000E+00      #0: FAN.GaugePressure.Time
  0.000000000E+00      #0: FAN.GaugePressure.P
       1               FAN.AmbTemperature.numPoints
  0.000000000E+00      #0: FAN.AmbTemperature.Time
  0.000000000E+00      #0: FAN.AmbTemperature.T
       0               nGauges_FAN
#
#-400-------------------------
#
SOLID
11
/Interior/Main board/Board/Board
8
       7      96       iBeg, iEnd
       7       7       jBeg, jEnd
       5      83       kBeg, kEnd
       2               type_SOLID
  2.227762125E+01      lam_SOLID_X
  2.563388586E+01      lam_SOLID_Y
  2.227762125E+01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  1.415496658E+03      rho_SOLID
  8.663262245E+02      C_SOLID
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
#-401-------------------------
#
SOLID
11
/Interior/Main board/Board/Board
8
       7      96       iBeg, iEnd
       8       8       jBeg, jEnd
       5      83       kBeg, kEnd
       2               type_SOLID
  3.000000000E-01      lam_SOLID_X
  2.559929638E+01      lam_SOLID_Y
  3.000000000E-01      lam_SOLID_Z
       F               SBL.useTable
       1               SBL.lam.numPoints
  0.000000000E+00      #0: SBL.lam.Temperature
  1.000000000E-01      #0: SBL.lam.Value
  1.415496658E+03      rho_SOLID
  8.663262245E+02      C_SOLID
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
ENDGB
       0               Number of PROBEs
       0               Number of ArbProps
