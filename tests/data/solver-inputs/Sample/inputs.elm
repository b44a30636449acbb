# Elements File
# Project: "___________________/sample-inputs/Sample.hqd"
# OnGoSave: ""
# Version: 16.00.0000; Fri Mar  1 12:00:00 2024
      29               VersionNumber
BEGINGB
       1               Number of Grid Block
       0               Number of PLATEs
       0               Number of PERFs
       0               Number of OPENs
       0               Number of VENTs
       0               Number of FANs
       6               Number of WALLs
       0               Number of HOLEs
       0               Number of SYMMs
       0               Number of CYCLICs
       0               Number of RADSRFs
       3               Number of SOLIDs
       0               Number of POROUSs
       0               Number of TRICELLs
       3               Number of HSRCs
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
356
/Room Boundaries/X min/[Room Wall Patch]
1
       1       0       nNorm, iCell
       1       4       jBeg, jEnd
       1      10       kBeg, kEnd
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
357
/Room Boundaries/X max/[Room Wall Patch]
2
       1      20       nNorm, iCell
       1       4       jBeg, jEnd
       1      10       kBeg, kEnd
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
358
/Room Boundaries/Y min/[Room Wall Patch]
3
       2       0       nNorm, jCell
       1      10       kBeg, kEnd
       1      20       iBeg, iEnd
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
359
/Room Boundaries/Y max/[Room Wall Patch]
4
       2       4       nNorm, jCell
       1      10       kBeg, kEnd
       1      20       iBeg, iEnd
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
360
/Room Boundaries/Z min/[Room Wall Patch]
5
       3       0       nNorm, kCell
       1      20       iBeg, iEnd
       1       4       jBeg, jEnd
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
361
/Room Boundaries/Z max/[Room Wall Patch]
6
       3      10       nNorm, kCell
       1      20       iBeg, iEnd
       1       4       jBeg, jEnd
       3               type_WALL
  4.000000000E+00      alfa_WALL
  9.000000000E-01      emiss_WALL
       1               EWP.AmbTemperature.numPoints
  0.000000000E+00      #0: EWP.AmbTemperature.Time
  0.000000000E+00      #0: EWP.AmbTemperature.T
#
#-007-------------------------
#
SOLID
362
/Interior/Block-1
7
       3       6       iBeg, iEnd
       1       2       jBeg, jEnd
       5       6       kBeg, kEnd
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
#-008-------------------------
#
HSRC
362
/Interior/Block-1
7
       2       6       iBeg, iEnd
       0       2       jBeg, jEnd
       4       6       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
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
363
/Interior/Block-2
8
       9      12       iBeg, iEnd
       1       2       jBeg, jEnd
       5       6       kBeg, kEnd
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
363
/Interior/Block-2
8
       8      12       iBeg, iEnd
       0       2       jBeg, jEnd
       4       6       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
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
SOLID
364
/Interior/Block-3
9
      15      18       iBeg, iEnd
       1       2       jBeg, jEnd
       5       6       kBeg, kEnd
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
#-012-------------------------
#
HSRC
364
/Interior/Block-3
9
      14      18       iBeg, iEnd
       0       2       jBeg, jEnd
       4       6       kBeg, kEnd
       1               Type_HSRC
  0.000000000E+00      Const_Power
  0.000000000E+00      Const_C
      -1               Probe_1
      -1               Probe_2
       0               HSRC.power.numPoints
  0.000000000E+00      Current
       1               CurrDir
  1.680000000E-08      Resistivity
  3.862000000E-03      Coeff
  2.931500000E+02      Tref
  1.000000000E+02      Tbeg
  1.350000000E+03      Tend
ENDGB
       0               Number of PROBEs
       0               Number of ArbProps
