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
       2               Number of VENTs
       1               Number of FANs
      12               Number of WALLs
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
       1       3       jBeg, jEnd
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
/Room Boundaries/X min/[Room Wall Patch]
1
       1       0       nNorm, iCell
      44      46       jBeg, jEnd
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
/Room Boundaries/X min/[Room Wall Patch]
1
       1       0       nNorm, iCell
       4      43       jBeg, jEnd
       1      14       kBeg, kEnd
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
/Room Boundaries/X min/[Room Wall Patch]
1
       1       0       nNorm, iCell
       4      43       jBeg, jEnd
      78      86       kBeg, kEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-005-------------------------
#
VENT
5
/Room Boundaries/X min/Fan grille
2
       1       0       nNorm, iCell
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
#-006-------------------------
#
WALL
6
/Room Boundaries/X max/[Room Wall Patch]
3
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
#-007-------------------------
#
WALL
7
/Room Boundaries/X max/[Room Wall Patch]
3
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
#-008-------------------------
#
WALL
8
/Room Boundaries/X max/[Room Wall Patch]
3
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
#-009-------------------------
#
WALL
9
/Room Boundaries/X max/[Room Wall Patch]
3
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
#-010-------------------------
#
VENT
10
/Room Boundaries/X max/Vent
4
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
#-011-------------------------
#
WALL
11
/Room Boundaries/Y min/[Room Wall Patch]
5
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
#-012-------------------------
#
WALL
12
/Room Boundaries/Y max/[Room Wall Patch]
6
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
#-013-------------------------
#
WALL
13
/Room Boundaries/Z min/[Room Wall Patch]
7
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
#-014-------------------------
#
WALL
14
/Room Boundaries/Z max/[Room Wall Patch]
8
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
#-015-------------------------
#
VSOLID
15
/Interior/Main board/Board/Board
9
       7      96       iBeg, iEnd
       7       8       jBeg, jEnd
       5      83       kBeg, kEnd
#
#-016-------------------------
#
HSRC
15
/Interior/Main board/Board/Board
9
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
#-017-------------------------
#
SOLID
16
/Interior/Main board/U1 Processor/Mold
10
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
#-018-------------------------
#
HSRC
16
/Interior/Main board/U1 Processor/Mold
10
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
#-019-------------------------
#
SOLID
17
/Interior/Main board/U1 Processor/Mold
10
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
#-020-------------------------
#
HSRC
17
/Interior/Main board/U1 Processor/Mold
10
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
#-021-------------------------
#
SOLID
18
/Interior/Main board/U1 Processor/Mold
10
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
#-022-------------------------
#
HSRC
18
/Interior/Main board/U1 Processor/Mold
10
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
#-023-------------------------
#
SOLID
19
/Interior/Main board/U1 Processor/Mold
10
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
#-024-------------------------
#
HSRC
19
/Interior/Main board/U1 Processor/Mold
10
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
#-025-------------------------
#
SOLID
20
/Interior/Main board/U1 Processor/Mold
10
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
#-026-------------------------
#
HSRC
20
/Interior/Main board/U1 Processor/Mold
10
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
#-027-------------------------
#
SOLID
21
/Interior/Main board/U1 Processor/Mold
10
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
#-028-------------------------
#
HSRC
21
/Interior/Main board/U1 Processor/Mold
10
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
#-029-------------------------
#
SOLID
22
/Interior/Main board/U1 Processor/Mold
10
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
#-030-------------------------
#
HSRC
22
/Interior/Main board/U1 Processor/Mold
10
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
#-031-------------------------
#
SOLID
23
/Interior/Main board/U1 Processor/Mold
10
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
#-032-------------------------
#
HSRC
23
/Interior/Main board/U1 Processor/Mold
10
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
#-033-------------------------
#
SOLID
24
/Interior/Main board/U1 Processor/Mold
10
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
#-034-------------------------
#
HSRC
24
/Interior/Main board/U1 Processor/Mold
10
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
#-035-------------------------
#
SOLID
25
/Interior/Main board/U1 Processor/Mold
10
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
#-036-------------------------
#
HSRC
25
/Interior/Main board/U1 Processor/Mold
10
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
#-037-------------------------
#
SOLID
26
/Interior/Main board/U1 Processor/Leadframe
11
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
#-038-------------------------
#
HSRC
26
/Interior/Main board/U1 Processor/Leadframe
11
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
#-039-------------------------
#
SOLID
27
/Interior/Main board/U1 Processor/Leadframe
11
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
#-040-------------------------
#
HSRC
27
/Interior/Main board/U1 Processor/Leadframe
11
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
#-041-------------------------
#
SOLID
28
/Interior/Main board/U1 Processor/Leadframe
11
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
#-042-------------------------
#
HSRC
28
/Interior/Main board/U1 Processor/Leadframe
11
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
#-043-------------------------
#
SOLID
29
/Interior/Main board/U1 Processor/Leadframe
11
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
#-044-------------------------
#
HSRC
29
/Interior/Main board/U1 Processor/Leadframe
11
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
#-045-------------------------
#
SOLID
30
/Interior/Main board/U1 Processor/Die
12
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
#-046-------------------------
#
HSRC
30
/Interior/Main board/U1 Processor/Die
12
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
#-047-------------------------
#
SOLID
31
/Interior/Main board/U1 Processor/Paddle
13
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
#-048-------------------------
#
HSRC
31
/Interior/Main board/U1 Processor/Paddle
13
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
#-049-------------------------
#
PLATE
32
/Interior/Main board/U1 Processor/Attach
14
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
#-050-------------------------
#
HSRC
32
/Interior/Main board/U1 Processor/Attach
14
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
#-051-------------------------
#
PLATE
33
/Interior/Main board/U1 Processor/Air gap
15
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
#-052-------------------------
#
HSRC
33
/Interior/Main board/U1 Processor/Air gap
15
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
#-053-------------------------
#
SOLID
34
/Interior/Main board/U1 Processor/Lead 11 (1)
16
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
#-054-------------------------
#
HSRC
34
/Interior/Main board/U1 Processor/Lead 11 (1)
16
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
#-055-------------------------
#
SOLID
35
/Interior/Main board/U1 Processor/Lead 11 (2)
17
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
#-056-------------------------
#
HSRC
35
/Interior/Main board/U1 Processor/Lead 11 (2)
17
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
#-057-------------------------
#
SOLID
36
/Interior/Main board/U1 Processor/Lead 11 (3)
18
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
#-058-------------------------
#
HSRC
36
/Interior/Main board/U1 Processor/Lead 11 (3)
18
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
#-059-------------------------
#
SOLID
37
/Interior/Main board/U1 Processor/Lead 23 (1)
19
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
#-060-------------------------
#
HSRC
37
/Interior/Main board/U1 Processor/Lead 23 (1)
19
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
#-061-------------------------
#
SOLID
38
/Interior/Main board/U1 Processor/Lead 23 (2)
20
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
#-062-------------------------
#
HSRC
38
/Interior/Main board/U1 Processor/Lead 23 (2)
20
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
#-063-------------------------
#
SOLID
39
/Interior/Main board/U1 Processor/Lead 23 (3)
21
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
#-064-------------------------
#
HSRC
39
/Interior/Main board/U1 Processor/Lead 23 (3)
21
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
#-065-------------------------
#
SOLID
40
/Interior/Main board/U1 Processor/Lead 10 (1)
22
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
#-066-------------------------
#
HSRC
40
/Interior/Main board/U1 Processor/Lead 10 (1)
22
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
#-067-------------------------
#
SOLID
41
/Interior/Main board/U1 Processor/Lead 10 (2)
23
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
#-068-------------------------
#
HSRC
41
/Interior/Main board/U1 Processor/Lead 10 (2)
23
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
#-069-------------------------
#
SOLID
42
/Interior/Main board/U1 Processor/Lead 10 (3)
24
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
#-070-------------------------
#
HSRC
42
/Interior/Main board/U1 Processor/Lead 10 (3)
24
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
#-071-------------------------
#
SOLID
43
/Interior/Main board/U1 Processor/Lead 24 (1)
25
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
#-072-------------------------
#
HSRC
43
/Interior/Main board/U1 Processor/Lead 24 (1)
25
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
#-073-------------------------
#
SOLID
44
/Interior/Main board/U1 Processor/Lead 24 (2)
26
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
#-074-------------------------
#
HSRC
44
/Interior/Main board/U1 Processor/Lead 24 (2)
26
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
#-075-------------------------
#
SOLID
45
/Interior/Main board/U1 Processor/Lead 24 (3)
27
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
#-076-------------------------
#
HSRC
45
/Interior/Main board/U1 Processor/Lead 24 (3)
27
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
#-077-------------------------
#
SOLID
46
/Interior/Main board/U1 Processor/Lead 9 (1)
28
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
#-078-------------------------
#
HSRC
46
/Interior/Main board/U1 Processor/Lead 9 (1)
28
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
#-079-------------------------
#
SOLID
47
/Interior/Main board/U1 Processor/Lead 9 (2)
29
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
#-080-------------------------
#
HSRC
47
/Interior/Main board/U1 Processor/Lead 9 (2)
29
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
#-081-------------------------
#
SOLID
48
/Interior/Main board/U1 Processor/Lead 9 (3)
30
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
#-082-------------------------
#
HSRC
48
/Interior/Main board/U1 Processor/Lead 9 (3)
30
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
#-083-------------------------
#
SOLID
49
/Interior/Main board/U1 Processor/Lead 25 (1)
31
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
#-084-------------------------
#
HSRC
49
/Interior/Main board/U1 Processor/Lead 25 (1)
31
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
#-085-------------------------
#
SOLID
50
/Interior/Main board/U1 Processor/Lead 25 (2)
32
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
#-086-------------------------
#
HSRC
50
/Interior/Main board/U1 Processor/Lead 25 (2)
32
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
#-087-------------------------
#
SOLID
51
/Interior/Main board/U1 Processor/Lead 25 (3)
33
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
#-088-------------------------
#
HSRC
51
/Interior/Main board/U1 Processor/Lead 25 (3)
33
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
#-089-------------------------
#
SOLID
52
/Interior/Main board/U1 Processor/Lead 8 (1)
34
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
#-090-------------------------
#
HSRC
52
/Interior/Main board/U1 Processor/Lead 8 (1)
34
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
#-091-------------------------
#
SOLID
53
/Interior/Main board/U1 Processor/Lead 8 (2)
35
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
#-092-------------------------
#
HSRC
53
/Interior/Main board/U1 Processor/Lead 8 (2)
35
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
#-093-------------------------
#
SOLID
54
/Interior/Main board/U1 Processor/Lead 8 (3)
36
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
#-094-------------------------
#
HSRC
54
/Interior/Main board/U1 Processor/Lead 8 (3)
36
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
#-095-------------------------
#
SOLID
55
/Interior/Main board/U1 Processor/Lead 26 (1)
37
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
#-096-------------------------
#
HSRC
55
/Interior/Main board/U1 Processor/Lead 26 (1)
37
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
#-097-------------------------
#
SOLID
56
/Interior/Main board/U1 Processor/Lead 26 (2)
38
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
#-098-------------------------
#
HSRC
56
/Interior/Main board/U1 Processor/Lead 26 (2)
38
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
#-099-------------------------
#
SOLID
57
/Interior/Main board/U1 Processor/Lead 26 (3)
39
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
#-100-------------------------
#
HSRC
57
/Interior/Main board/U1 Processor/Lead 26 (3)
39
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
#-101-------------------------
#
SOLID
58
/Interior/Main board/U1 Processor/Lead 7 (1)
40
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
#-102-------------------------
#
HSRC
58
/Interior/Main board/U1 Processor/Lead 7 (1)
40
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
#-103-------------------------
#
SOLID
59
/Interior/Main board/U1 Processor/Lead 7 (2)
41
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
#-104-------------------------
#
HSRC
59
/Interior/Main board/U1 Processor/Lead 7 (2)
41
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
#-105-------------------------
#
SOLID
60
/Interior/Main board/U1 Processor/Lead 7 (3)
42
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
#-106-------------------------
#
HSRC
60
/Interior/Main board/U1 Processor/Lead 7 (3)
42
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
#-107-------------------------
#
SOLID
61
/Interior/Main board/U1 Processor/Lead 27 (1)
43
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
#-108-------------------------
#
HSRC
61
/Interior/Main board/U1 Processor/Lead 27 (1)
43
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
#-109-------------------------
#
SOLID
62
/Interior/Main board/U1 Processor/Lead 27 (2)
44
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
#-110-------------------------
#
HSRC
62
/Interior/Main board/U1 Processor/Lead 27 (2)
44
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
#-111-------------------------
#
SOLID
63
/Interior/Main board/U1 Processor/Lead 27 (3)
45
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
#-112-------------------------
#
HSRC
63
/Interior/Main board/U1 Processor/Lead 27 (3)
45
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
#-113-------------------------
#
SOLID
64
/Interior/Main board/U1 Processor/Lead 6 (1)
46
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
#-114-------------------------
#
HSRC
64
/Interior/Main board/U1 Processor/Lead 6 (1)
46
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
#-115-------------------------
#
SOLID
65
/Interior/Main board/U1 Processor/Lead 6 (2)
47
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
#-116-------------------------
#
HSRC
65
/Interior/Main board/U1 Processor/Lead 6 (2)
47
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
#-117-------------------------
#
SOLID
66
/Interior/Main board/U1 Processor/Lead 6 (3)
48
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
#-118-------------------------
#
HSRC
66
/Interior/Main board/U1 Processor/Lead 6 (3)
48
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
#-119-------------------------
#
SOLID
67
/Interior/Main board/U1 Processor/Lead 28 (1)
49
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
#-120-------------------------
#
HSRC
67
/Interior/Main board/U1 Processor/Lead 28 (1)
49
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
#-121-------------------------
#
SOLID
68
/Interior/Main board/U1 Processor/Lead 28 (2)
50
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
#-122-------------------------
#
HSRC
68
/Interior/Main board/U1 Processor/Lead 28 (2)
50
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
#-123-------------------------
#
SOLID
69
/Interior/Main board/U1 Processor/Lead 28 (3)
51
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
#-124-------------------------
#
HSRC
69
/Interior/Main board/U1 Processor/Lead 28 (3)
51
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
#-125-------------------------
#
SOLID
70
/Interior/Main board/U1 Processor/Lead 5 (1)
52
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
#-126-------------------------
#
HSRC
70
/Interior/Main board/U1 Processor/Lead 5 (1)
52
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
#-127-------------------------
#
SOLID
71
/Interior/Main board/U1 Processor/Lead 5 (2)
53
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
#-128-------------------------
#
HSRC
71
/Interior/Main board/U1 Processor/Lead 5 (2)
53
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
#-129-------------------------
#
SOLID
72
/Interior/Main board/U1 Processor/Lead 5 (3)
54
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
#-130-------------------------
#
HSRC
72
/Interior/Main board/U1 Processor/Lead 5 (3)
54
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
#-131-------------------------
#
SOLID
73
/Interior/Main board/U1 Processor/Lead 29 (1)
55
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
#-132-------------------------
#
HSRC
73
/Interior/Main board/U1 Processor/Lead 29 (1)
55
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
#-133-------------------------
#
SOLID
74
/Interior/Main board/U1 Processor/Lead 29 (2)
56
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
#-134-------------------------
#
HSRC
74
/Interior/Main board/U1 Processor/Lead 29 (2)
56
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
#-135-------------------------
#
SOLID
75
/Interior/Main board/U1 Processor/Lead 29 (3)
57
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
#-136-------------------------
#
HSRC
75
/Interior/Main board/U1 Processor/Lead 29 (3)
57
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
#-137-------------------------
#
SOLID
76
/Interior/Main board/U1 Processor/Lead 4 (1)
58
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
#-138-------------------------
#
HSRC
76
/Interior/Main board/U1 Processor/Lead 4 (1)
58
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
#-139-------------------------
#
SOLID
77
/Interior/Main board/U1 Processor/Lead 4 (2)
59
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
#-140-------------------------
#
HSRC
77
/Interior/Main board/U1 Processor/Lead 4 (2)
59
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
#-141-------------------------
#
SOLID
78
/Interior/Main board/U1 Processor/Lead 4 (3)
60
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
#-142-------------------------
#
HSRC
78
/Interior/Main board/U1 Processor/Lead 4 (3)
60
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
#-143-------------------------
#
SOLID
79
/Interior/Main board/U1 Processor/Lead 30 (1)
61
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
#-144-------------------------
#
HSRC
79
/Interior/Main board/U1 Processor/Lead 30 (1)
61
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
#-145-------------------------
#
SOLID
80
/Interior/Main board/U1 Processor/Lead 30 (2)
62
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
#-146-------------------------
#
HSRC
80
/Interior/Main board/U1 Processor/Lead 30 (2)
62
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
#-147-------------------------
#
SOLID
81
/Interior/Main board/U1 Processor/Lead 30 (3)
63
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
#-148-------------------------
#
HSRC
81
/Interior/Main board/U1 Processor/Lead 30 (3)
63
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
#-149-------------------------
#
SOLID
82
/Interior/Main board/U1 Processor/Lead 3 (1)
64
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
#-150-------------------------
#
HSRC
82
/Interior/Main board/U1 Processor/Lead 3 (1)
64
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
#-151-------------------------
#
SOLID
83
/Interior/Main board/U1 Processor/Lead 3 (2)
65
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
#-152-------------------------
#
HSRC
83
/Interior/Main board/U1 Processor/Lead 3 (2)
65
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
#-153-------------------------
#
SOLID
84
/Interior/Main board/U1 Processor/Lead 3 (3)
66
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
#-154-------------------------
#
HSRC
84
/Interior/Main board/U1 Processor/Lead 3 (3)
66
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
#-155-------------------------
#
SOLID
85
/Interior/Main board/U1 Processor/Lead 31 (1)
67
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
#-156-------------------------
#
HSRC
85
/Interior/Main board/U1 Processor/Lead 31 (1)
67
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
#-157-------------------------
#
SOLID
86
/Interior/Main board/U1 Processor/Lead 31 (2)
68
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
#-158-------------------------
#
HSRC
86
/Interior/Main board/U1 Processor/Lead 31 (2)
68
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
#-159-------------------------
#
SOLID
87
/Interior/Main board/U1 Processor/Lead 31 (3)
69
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
#-160-------------------------
#
HSRC
87
/Interior/Main board/U1 Processor/Lead 31 (3)
69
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
#-161-------------------------
#
SOLID
88
/Interior/Main board/U1 Processor/Lead 2 (1)
70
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
#-162-------------------------
#
HSRC
88
/Interior/Main board/U1 Processor/Lead 2 (1)
70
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
#-163-------------------------
#
SOLID
89
/Interior/Main board/U1 Processor/Lead 2 (2)
71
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
#-164-------------------------
#
HSRC
89
/Interior/Main board/U1 Processor/Lead 2 (2)
71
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
#-165-------------------------
#
SOLID
90
/Interior/Main board/U1 Processor/Lead 2 (3)
72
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
#-166-------------------------
#
HSRC
90
/Interior/Main board/U1 Processor/Lead 2 (3)
72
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
#-167-------------------------
#
SOLID
91
/Interior/Main board/U1 Processor/Lead 32 (1)
73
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
#-168-------------------------
#
HSRC
91
/Interior/Main board/U1 Processor/Lead 32 (1)
73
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
#-169-------------------------
#
SOLID
92
/Interior/Main board/U1 Processor/Lead 32 (2)
74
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
#-170-------------------------
#
HSRC
92
/Interior/Main board/U1 Processor/Lead 32 (2)
74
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
#-171-------------------------
#
SOLID
93
/Interior/Main board/U1 Processor/Lead 32 (3)
75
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
#-172-------------------------
#
HSRC
93
/Interior/Main board/U1 Processor/Lead 32 (3)
75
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
#-173-------------------------
#
SOLID
94
/Interior/Main board/U1 Processor/Lead 1 (1)
76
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
#-174-------------------------
#
HSRC
94
/Interior/Main board/U1 Processor/Lead 1 (1)
76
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
#-175-------------------------
#
SOLID
95
/Interior/Main board/U1 Processor/Lead 1 (2)
77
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
#-176-------------------------
#
HSRC
95
/Interior/Main board/U1 Processor/Lead 1 (2)
77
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
#-177-------------------------
#
SOLID
96
/Interior/Main board/U1 Processor/Lead 1 (3)
78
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
#-178-------------------------
#
HSRC
96
/Interior/Main board/U1 Processor/Lead 1 (3)
78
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
#-179-------------------------
#
SOLID
97
/Interior/Main board/U1 Processor/Lead 33 (1)
79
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
#-180-------------------------
#
HSRC
97
/Interior/Main board/U1 Processor/Lead 33 (1)
79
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
#-181-------------------------
#
SOLID
98
/Interior/Main board/U1 Processor/Lead 33 (2)
80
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
#-182-------------------------
#
HSRC
98
/Interior/Main board/U1 Processor/Lead 33 (2)
80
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
#-183-------------------------
#
SOLID
99
/Interior/Main board/U1 Processor/Lead 33 (3)
81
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
#-184-------------------------
#
HSRC
99
/Interior/Main board/U1 Processor/Lead 33 (3)
81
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
#-185-------------------------
#
SOLID
100
/Interior/Main board/U1 Processor/Lead 12 (1)
82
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
#-186-------------------------
#
HSRC
100
/Interior/Main board/U1 Processor/Lead 12 (1)
82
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
#-187-------------------------
#
SOLID
101
/Interior/Main board/U1 Processor/Lead 12 (2)
83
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
#-188-------------------------
#
HSRC
101
/Interior/Main board/U1 Processor/Lead 12 (2)
83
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
#-189-------------------------
#
SOLID
102
/Interior/Main board/U1 Processor/Lead 12 (3)
84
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
#-190-------------------------
#
HSRC
102
/Interior/Main board/U1 Processor/Lead 12 (3)
84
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
#-191-------------------------
#
SOLID
103
/Interior/Main board/U1 Processor/Lead 44 (1)
85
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
#-192-------------------------
#
HSRC
103
/Interior/Main board/U1 Processor/Lead 44 (1)
85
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
#-193-------------------------
#
SOLID
104
/Interior/Main board/U1 Processor/Lead 44 (2)
86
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
#-194-------------------------
#
HSRC
104
/Interior/Main board/U1 Processor/Lead 44 (2)
86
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
#-195-------------------------
#
SOLID
105
/Interior/Main board/U1 Processor/Lead 44 (3)
87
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
#-196-------------------------
#
HSRC
105
/Interior/Main board/U1 Processor/Lead 44 (3)
87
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
#-197-------------------------
#
SOLID
106
/Interior/Main board/U1 Processor/Lead 13 (1)
88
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
#-198-------------------------
#
HSRC
106
/Interior/Main board/U1 Processor/Lead 13 (1)
88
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
#-199-------------------------
#
SOLID
107
/Interior/Main board/U1 Processor/Lead 13 (2)
89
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
#-200-------------------------
#
HSRC
107
/Interior/Main board/U1 Processor/Lead 13 (2)
89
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
#-201-------------------------
#
SOLID
108
/Interior/Main board/U1 Processor/Lead 13 (3)
90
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
#-202-------------------------
#
HSRC
108
/Interior/Main board/U1 Processor/Lead 13 (3)
90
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
#-203-------------------------
#
SOLID
109
/Interior/Main board/U1 Processor/Lead 43 (1)
91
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
#-204-------------------------
#
HSRC
109
/Interior/Main board/U1 Processor/Lead 43 (1)
91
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
#-205-------------------------
#
SOLID
110
/Interior/Main board/U1 Processor/Lead 43 (2)
92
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
#-206-------------------------
#
HSRC
110
/Interior/Main board/U1 Processor/Lead 43 (2)
92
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
#-207-------------------------
#
SOLID
111
/Interior/Main board/U1 Processor/Lead 43 (3)
93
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
#-208-------------------------
#
HSRC
111
/Interior/Main board/U1 Processor/Lead 43 (3)
93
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
#-209-------------------------
#
SOLID
112
/Interior/Main board/U1 Processor/Lead 14 (1)
94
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
#-210-------------------------
#
HSRC
112
/Interior/Main board/U1 Processor/Lead 14 (1)
94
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
#-211-------------------------
#
SOLID
113
/Interior/Main board/U1 Processor/Lead 14 (2)
95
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
#-212-------------------------
#
HSRC
113
/Interior/Main board/U1 Processor/Lead 14 (2)
95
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
#-213-------------------------
#
SOLID
114
/Interior/Main board/U1 Processor/Lead 14 (3)
96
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
#-214-------------------------
#
HSRC
114
/Interior/Main board/U1 Processor/Lead 14 (3)
96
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
#-215-------------------------
#
SOLID
115
/Interior/Main board/U1 Processor/Lead 42 (1)
97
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
#-216-------------------------
#
HSRC
115
/Interior/Main board/U1 Processor/Lead 42 (1)
97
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
#-217-------------------------
#
SOLID
116
/Interior/Main board/U1 Processor/Lead 42 (2)
98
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
#-218-------------------------
#
HSRC
116
/Interior/Main board/U1 Processor/Lead 42 (2)
98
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
#-219-------------------------
#
SOLID
117
/Interior/Main board/U1 Processor/Lead 42 (3)
99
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
#-220-------------------------
#
HSRC
117
/Interior/Main board/U1 Processor/Lead 42 (3)
99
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
#-221-------------------------
#
SOLID
118
/Interior/Main board/U1 Processor/Lead 15 (1)
100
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
#-222-------------------------
#
HSRC
118
/Interior/Main board/U1 Processor/Lead 15 (1)
100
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
#-223-------------------------
#
SOLID
119
/Interior/Main board/U1 Processor/Lead 15 (2)
101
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
#-224-------------------------
#
HSRC
119
/Interior/Main board/U1 Processor/Lead 15 (2)
101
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
#-225-------------------------
#
SOLID
120
/Interior/Main board/U1 Processor/Lead 15 (3)
102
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
#-226-------------------------
#
HSRC
120
/Interior/Main board/U1 Processor/Lead 15 (3)
102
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
#-227-------------------------
#
SOLID
121
/Interior/Main board/U1 Processor/Lead 41 (1)
103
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
#-228-------------------------
#
HSRC
121
/Interior/Main board/U1 Processor/Lead 41 (1)
103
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
#-229-------------------------
#
SOLID
122
/Interior/Main board/U1 Processor/Lead 41 (2)
104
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
#-230-------------------------
#
HSRC
122
/Interior/Main board/U1 Processor/Lead 41 (2)
104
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
#-231-------------------------
#
SOLID
123
/Interior/Main board/U1 Processor/Lead 41 (3)
105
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
#-232-------------------------
#
HSRC
123
/Interior/Main board/U1 Processor/Lead 41 (3)
105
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
#-233-------------------------
#
SOLID
124
/Interior/Main board/U1 Processor/Lead 16 (1)
106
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
#-234-------------------------
#
HSRC
124
/Interior/Main board/U1 Processor/Lead 16 (1)
106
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
#-235-------------------------
#
SOLID
125
/Interior/Main board/U1 Processor/Lead 16 (2)
107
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
#-236-------------------------
#
HSRC
125
/Interior/Main board/U1 Processor/Lead 16 (2)
107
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
#-237-------------------------
#
SOLID
126
/Interior/Main board/U1 Processor/Lead 16 (3)
108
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
#-238-------------------------
#
HSRC
126
/Interior/Main board/U1 Processor/Lead 16 (3)
108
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
#-239-------------------------
#
SOLID
127
/Interior/Main board/U1 Processor/Lead 40 (1)
109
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
#-240-------------------------
#
HSRC
127
/Interior/Main board/U1 Processor/Lead 40 (1)
109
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
#-241-------------------------
#
SOLID
128
/Interior/Main board/U1 Processor/Lead 40 (2)
110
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
#-242-------------------------
#
HSRC
128
/Interior/Main board/U1 Processor/Lead 40 (2)
110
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
#-243-------------------------
#
SOLID
129
/Interior/Main board/U1 Processor/Lead 40 (3)
111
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
#-244-------------------------
#
HSRC
129
/Interior/Main board/U1 Processor/Lead 40 (3)
111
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
#-245-------------------------
#
SOLID
130
/Interior/Main board/U1 Processor/Lead 17 (1)
112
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
#-246-------------------------
#
HSRC
130
/Interior/Main board/U1 Processor/Lead 17 (1)
112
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
#-247-------------------------
#
SOLID
131
/Interior/Main board/U1 Processor/Lead 17 (2)
113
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
#-248-------------------------
#
HSRC
131
/Interior/Main board/U1 Processor/Lead 17 (2)
113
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
#-249-------------------------
#
SOLID
132
/Interior/Main board/U1 Processor/Lead 17 (3)
114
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
#-250-------------------------
#
HSRC
132
/Interior/Main board/U1 Processor/Lead 17 (3)
114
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
#-251-------------------------
#
SOLID
133
/Interior/Main board/U1 Processor/Lead 39 (1)
115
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
#-252-------------------------
#
HSRC
133
/Interior/Main board/U1 Processor/Lead 39 (1)
115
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
#-253-------------------------
#
SOLID
134
/Interior/Main board/U1 Processor/Lead 39 (2)
116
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
#-254-------------------------
#
HSRC
134
/Interior/Main board/U1 Processor/Lead 39 (2)
116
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
#-255-------------------------
#
SOLID
135
/Interior/Main board/U1 Processor/Lead 39 (3)
117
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
#-256-------------------------
#
HSRC
135
/Interior/Main board/U1 Processor/Lead 39 (3)
117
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
#-257-------------------------
#
SOLID
136
/Interior/Main board/U1 Processor/Lead 18 (1)
118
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
#-258-------------------------
#
HSRC
136
/Interior/Main board/U1 Processor/Lead 18 (1)
118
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
#-259-------------------------
#
SOLID
137
/Interior/Main board/U1 Processor/Lead 18 (2)
119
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
#-260-------------------------
#
HSRC
137
/Interior/Main board/U1 Processor/Lead 18 (2)
119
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
#-261-------------------------
#
SOLID
138
/Interior/Main board/U1 Processor/Lead 18 (3)
120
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
#-262-------------------------
#
HSRC
138
/Interior/Main board/U1 Processor/Lead 18 (3)
120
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
#-263-------------------------
#
SOLID
139
/Interior/Main board/U1 Processor/Lead 38 (1)
121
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
#-264-------------------------
#
HSRC
139
/Interior/Main board/U1 Processor/Lead 38 (1)
121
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
#-265-------------------------
#
SOLID
140
/Interior/Main board/U1 Processor/Lead 38 (2)
122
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
#-266-------------------------
#
HSRC
140
/Interior/Main board/U1 Processor/Lead 38 (2)
122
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
#-267-------------------------
#
SOLID
141
/Interior/Main board/U1 Processor/Lead 38 (3)
123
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
#-268-------------------------
#
HSRC
141
/Interior/Main board/U1 Processor/Lead 38 (3)
123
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
#-269-------------------------
#
SOLID
142
/Interior/Main board/U1 Processor/Lead 19 (1)
124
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
#-270-------------------------
#
HSRC
142
/Interior/Main board/U1 Processor/Lead 19 (1)
124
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
#-271-------------------------
#
SOLID
143
/Interior/Main board/U1 Processor/Lead 19 (2)
125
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
#-272-------------------------
#
HSRC
143
/Interior/Main board/U1 Processor/Lead 19 (2)
125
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
#-273-------------------------
#
SOLID
144
/Interior/Main board/U1 Processor/Lead 19 (3)
126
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
#-274-------------------------
#
HSRC
144
/Interior/Main board/U1 Processor/Lead 19 (3)
126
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
#-275-------------------------
#
SOLID
145
/Interior/Main board/U1 Processor/Lead 37 (1)
127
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
#-276-------------------------
#
HSRC
145
/Interior/Main board/U1 Processor/Lead 37 (1)
127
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
#-277-------------------------
#
SOLID
146
/Interior/Main board/U1 Processor/Lead 37 (2)
128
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
#-278-------------------------
#
HSRC
146
/Interior/Main board/U1 Processor/Lead 37 (2)
128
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
#-279-------------------------
#
SOLID
147
/Interior/Main board/U1 Processor/Lead 37 (3)
129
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
#-280-------------------------
#
HSRC
147
/Interior/Main board/U1 Processor/Lead 37 (3)
129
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
#-281-------------------------
#
SOLID
148
/Interior/Main board/U1 Processor/Lead 20 (1)
130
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
#-282-------------------------
#
HSRC
148
/Interior/Main board/U1 Processor/Lead 20 (1)
130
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
#-283-------------------------
#
SOLID
149
/Interior/Main board/U1 Processor/Lead 20 (2)
131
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
#-284-------------------------
#
HSRC
149
/Interior/Main board/U1 Processor/Lead 20 (2)
131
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
#-285-------------------------
#
SOLID
150
/Interior/Main board/U1 Processor/Lead 20 (3)
132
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
#-286-------------------------
#
HSRC
150
/Interior/Main board/U1 Processor/Lead 20 (3)
132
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
#-287-------------------------
#
SOLID
151
/Interior/Main board/U1 Processor/Lead 36 (1)
133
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
#-288-------------------------
#
HSRC
151
/Interior/Main board/U1 Processor/Lead 36 (1)
133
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
#-289-------------------------
#
SOLID
152
/Interior/Main board/U1 Processor/Lead 36 (2)
134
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
#-290-------------------------
#
HSRC
152
/Interior/Main board/U1 Processor/Lead 36 (2)
134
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
#-291-------------------------
#
SOLID
153
/Interior/Main board/U1 Processor/Lead 36 (3)
135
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
#-292-------------------------
#
HSRC
153
/Interior/Main board/U1 Processor/Lead 36 (3)
135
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
#-293-------------------------
#
SOLID
154
/Interior/Main board/U1 Processor/Lead 21 (1)
136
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
#-294-------------------------
#
HSRC
154
/Interior/Main board/U1 Processor/Lead 21 (1)
136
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
#-295-------------------------
#
SOLID
155
/Interior/Main board/U1 Processor/Lead 21 (2)
137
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
#-296-------------------------
#
HSRC
155
/Interior/Main board/U1 Processor/Lead 21 (2)
137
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
#-297-------------------------
#
SOLID
156
/Interior/Main board/U1 Processor/Lead 21 (3)
138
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
#-298-------------------------
#
HSRC
156
/Interior/Main board/U1 Processor/Lead 21 (3)
138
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
#-299-------------------------
#
SOLID
157
/Interior/Main board/U1 Processor/Lead 35 (1)
139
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
#-300-------------------------
#
HSRC
157
/Interior/Main board/U1 Processor/Lead 35 (1)
139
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
#-301-------------------------
#
SOLID
158
/Interior/Main board/U1 Processor/Lead 35 (2)
140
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
#-302-------------------------
#
HSRC
158
/Interior/Main board/U1 Processor/Lead 35 (2)
140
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
#-303-------------------------
#
SOLID
159
/Interior/Main board/U1 Processor/Lead 35 (3)
141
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
#-304-------------------------
#
HSRC
159
/Interior/Main board/U1 Processor/Lead 35 (3)
141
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
#-305-------------------------
#
SOLID
160
/Interior/Main board/U1 Processor/Lead 22 (1)
142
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
#-306-------------------------
#
HSRC
160
/Interior/Main board/U1 Processor/Lead 22 (1)
142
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
#-307-------------------------
#
SOLID
161
/Interior/Main board/U1 Processor/Lead 22 (2)
143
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
#-308-------------------------
#
HSRC
161
/Interior/Main board/U1 Processor/Lead 22 (2)
143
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
#-309-------------------------
#
SOLID
162
/Interior/Main board/U1 Processor/Lead 22 (3)
144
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
#-310-------------------------
#
HSRC
162
/Interior/Main board/U1 Processor/Lead 22 (3)
144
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
#-311-------------------------
#
SOLID
163
/Interior/Main board/U1 Processor/Lead 34 (1)
145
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
#-312-------------------------
#
HSRC
163
/Interior/Main board/U1 Processor/Lead 34 (1)
145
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
#-313-------------------------
#
SOLID
164
/Interior/Main board/U1 Processor/Lead 34 (2)
146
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
#-314-------------------------
#
HSRC
164
/Interior/Main board/U1 Processor/Lead 34 (2)
146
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
#-315-------------------------
#
SOLID
165
/Interior/Main board/U1 Processor/Lead 34 (3)
147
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
#-316-------------------------
#
HSRC
165
/Interior/Main board/U1 Processor/Lead 34 (3)
147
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
#-317-------------------------
#
SOLID
166
/Interior/Main board/U1 Heat sink/Base
148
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
#-318-------------------------
#
HSRC
166
/Interior/Main board/U1 Heat sink/Base
148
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
#-319-------------------------
#
SOLID
167
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x1
149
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
#-320-------------------------
#
HSRC
167
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x1
149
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
#-321-------------------------
#
SOLID
168
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x2
150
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
#-322-------------------------
#
HSRC
168
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x2
150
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
#-323-------------------------
#
SOLID
169
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x3
151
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
#-324-------------------------
#
HSRC
169
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x3
151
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
#-325-------------------------
#
SOLID
170
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x4
152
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
#-326-------------------------
#
HSRC
170
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x4
152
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
#-327-------------------------
#
SOLID
171
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x5
153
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
#-328-------------------------
#
HSRC
171
/Interior/Main board/U1 Heat sink/Pins/pin-y1-x5
153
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
#-329-------------------------
#
SOLID
172
/Interior/Main board/U2 Driver/Mold
154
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
#-330-------------------------
#
HSRC
172
/Interior/Main board/U2 Driver/Mold
154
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
#-331-------------------------
#
SOLID
173
/Interior/Main board/U2 Driver/Mold
154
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
#-332-------------------------
#
HSRC
173
/Interior/Main board/U2 Driver/Mold
154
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
#-333-------------------------
#
SOLID
174
/Interior/Main board/U2 Driver/Mold
154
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
#-334-------------------------
#
HSRC
174
/Interior/Main board/U2 Driver/Mold
154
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
#-335-------------------------
#
SOLID
175
/Interior/Main board/U2 Driver/Mold
154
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
#-336-------------------------
#
HSRC
175
/Interior/Main board/U2 Driver/Mold
154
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
#-337-------------------------
#
SOLID
176
/Interior/Main board/U2 Driver/Mold
154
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
#-338-------------------------
#
HSRC
176
/Interior/Main board/U2 Driver/Mold
154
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
#-339-------------------------
#
SOLID
177
/Interior/Main board/U2 Driver/Mold
154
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
#-340-------------------------
#
HSRC
177
/Interior/Main board/U2 Driver/Mold
154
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
#-341-------------------------
#
SOLID
178
/Interior/Main board/U2 Driver/Mold
154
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
#-342-------------------------
#
HSRC
178
/Interior/Main board/U2 Driver/Mold
154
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
#-343-------------------------
#
SOLID
179
/Interior/Main board/U2 Driver/Mold
154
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
#-344-------------------------
#
HSRC
179
/Interior/Main board/U2 Driver/Mold
154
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
#-345-------------------------
#
SOLID
180
/Interior/Main board/U2 Driver/Mold
154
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
#-346-------------------------
#
HSRC
180
/Interior/Main board/U2 Driver/Mold
154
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
#-347-------------------------
#
SOLID
181
/Interior/Main board/U2 Driver/Mold
154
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
#-348-------------------------
#
HSRC
181
/Interior/Main board/U2 Driver/Mold
154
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
#-349-------------------------
#
SOLID
182
/Interior/Main board/U2 Driver/Leadframe
155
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
#-350-------------------------
#
HSRC
182
/Interior/Main board/U2 Driver/Leadframe
155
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
#-351-------------------------
#
SOLID
183
/Interior/Main board/U2 Driver/Leadframe
155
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
#-352-------------------------
#
HSRC
183
/Interior/Main board/U2 Driver/Leadframe
155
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
#-353-------------------------
#
SOLID
184
/Interior/Main board/U2 Driver/Leadframe
155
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
#-354-------------------------
#
HSRC
184
/Interior/Main board/U2 Driver/Leadframe
155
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
#-355-------------------------
#
SOLID
185
/Interior/Main board/U2 Driver/Leadframe
155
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
#-356-------------------------
#
HSRC
185
/Interior/Main board/U2 Driver/Leadframe
155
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
#-357-------------------------
#
SOLID
186
/Interior/Main board/U2 Driver/Die
156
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
#-358-------------------------
#
HSRC
186
/Interior/Main board/U2 Driver/Die
156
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
#-359-------------------------
#
SOLID
187
/Interior/Main board/U2 Driver/Paddle
157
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
#-360-------------------------
#
HSRC
187
/Interior/Main board/U2 Driver/Paddle
157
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
#-361-------------------------
#
PLATE
188
/Interior/Main board/U2 Driver/Attach
158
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
#-362-------------------------
#
HSRC
188
/Interior/Main board/U2 Driver/Attach
158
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
#-363-------------------------
#
PLATE
189
/Interior/Main board/U2 Driver/Air gap
159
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
#-364-------------------------
#
HSRC
189
/Interior/Main board/U2 Driver/Air gap
159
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
#-365-------------------------
#
SOLID
190
/Interior/Main board/U2 Driver/Lead up 1
160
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
#-366-------------------------
#
HSRC
190
/Interior/Main board/U2 Driver/Lead up 1
160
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
#-367-------------------------
#
SOLID
191
/Interior/Main board/U2 Driver/Lead down 1
161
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
#-368-------------------------
#
HSRC
191
/Interior/Main board/U2 Driver/Lead down 1
161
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
#-369-------------------------
#
SOLID
192
/Interior/Main board/U2 Driver/Lead up 2
162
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
#-370-------------------------
#
HSRC
192
/Interior/Main board/U2 Driver/Lead up 2
162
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
#-371-------------------------
#
SOLID
193
/Interior/Main board/U2 Driver/Lead down 2
163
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
#-372-------------------------
#
HSRC
193
/Interior/Main board/U2 Driver/Lead down 2
163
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
#-373-------------------------
#
SOLID
194
/Interior/Main board/U2 Driver/Lead up 3
164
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
#-374-------------------------
#
HSRC
194
/Interior/Main board/U2 Driver/Lead up 3
164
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
#-375-------------------------
#
SOLID
195
/Interior/Main board/U2 Driver/Lead down 3
165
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
#-376-------------------------
#
HSRC
195
/Interior/Main board/U2 Driver/Lead down 3
165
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
#-377-------------------------
#
SOLID
196
/Interior/Main board/U2 Driver/Lead up 4
166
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
#-378-------------------------
#
HSRC
196
/Interior/Main board/U2 Driver/Lead up 4
166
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
#-379-------------------------
#
SOLID
197
/Interior/Main board/U2 Driver/Lead down 4
167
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
#-380-------------------------
#
HSRC
197
/Interior/Main board/U2 Driver/Lead down 4
167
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
#-381-------------------------
#
SOLID
198
/Interior/Main board/U2 Driver/Lead up 5
168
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
#-382-------------------------
#
HSRC
198
/Interior/Main board/U2 Driver/Lead up 5
168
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
#-383-------------------------
#
SOLID
199
/Interior/Main board/U2 Driver/Lead down 5
169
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
#-384-------------------------
#
HSRC
199
/Interior/Main board/U2 Driver/Lead down 5
169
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
#-385-------------------------
#
SOLID
200
/Interior/Main board/U2 Driver/Lead up 6
170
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
#-386-------------------------
#
HSRC
200
/Interior/Main board/U2 Driver/Lead up 6
170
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
#-387-------------------------
#
SOLID
201
/Interior/Main board/U2 Driver/Lead down 6
171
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
#-388-------------------------
#
HSRC
201
/Interior/Main board/U2 Driver/Lead down 6
171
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
#-389-------------------------
#
SOLID
202
/Interior/Main board/U2 Driver/Lead up 7
172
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
#-390-------------------------
#
HSRC
202
/Interior/Main board/U2 Driver/Lead up 7
172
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
#-391-------------------------
#
SOLID
203
/Interior/Main board/U2 Driver/Lead down 7
173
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
#-392-------------------------
#
HSRC
203
/Interior/Main board/U2 Driver/Lead down 7
173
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
#-393-------------------------
#
SOLID
204
/Interior/Main board/U2 Driver/Lead up 8
174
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
#-394-------------------------
#
HSRC
204
/Interior/Main board/U2 Driver/Lead up 8
174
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
#-395-------------------------
#
SOLID
205
/Interior/Main board/U2 Driver/Lead down 8
175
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
#-396-------------------------
#
HSRC
205
/Interior/Main board/U2 Driver/Lead down 8
175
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
#-397-------------------------
#
SOLID
206
/Interior/Regulator
176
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
#-398-------------------------
#
HSRC
206
/Interior/Regulator
176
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
#-399-------------------------
#
HSRC
207
/Interior/Regulator power
177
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
#-400-------------------------
#
SOLID
208
/Interior/Connector
178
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
#-401-------------------------
#
HSRC
208
/Interior/Connector
178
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
#-402-------------------------
#
HSRC
209
/Interior/Connector power
179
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
#-403-------------------------
#
FAN
210
/Interior/Fan/Fan
180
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
#-404-------------------------
#
SOLID
15
/Interior/Main board/Board/Board
9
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
#-405-------------------------
#
SOLID
15
/Interior/Main board/Board/Board
9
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
