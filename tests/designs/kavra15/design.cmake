# Kavra15: one gray line-scan camera (Device1_Process0, the trigger system
# Device1_Process1). The shared suite of the line trigger unit
# (line_trigger); one gray lookup table of 65,536 entries of 16 bits without
# an enable, regions from 16 to 65,536 pixels in steps of 16 and heights from
# one line, mono pixel formats of one component, 16-bit processing, a frame
# buffer over four DRAM banks and a simulator of 20 pixels a clock. Its
# family's tests, those of its table and simulator among them, are in
# tests/families/single_line.
brix_test_design(Kavra15
  FEATURES line_trigger
  VALUES horizontalCap=65536 heightMin=1 widthStep=16 widthMin=16 pixelFormat=257 pixelFormat14=260 componentsPerPixel=1
         bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=4
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel,Buffer_0_DRAM_DRAM_A_2_FillLevel,Buffer_0_DRAM_DRAM_A_3_FillLevel
         processingBits=16 unconvertedInput=4 outputFormats=gray
         simulatorClockNs=8.0 simulatorMaxPixelRateMHz=2500.0
         lutTables=gray lutInBits=16 lutOutBits=16 lutMemoriesPerColour=1 lutEnable=0 processingGainMax=65536.0
         designTextFailureEndsStartup=1 describedDebugPointsOnly=1 convertersOnOwnIndex=1
         appletId=E0A35C81-9F27-4B6D-83C4-5D1B7E2A6F90)
