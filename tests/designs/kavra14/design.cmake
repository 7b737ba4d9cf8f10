# Kavra14: one gray area-scan camera. No Bayer stage and no white balance:
# gray pixel and output formats, regions from 16 to 65,536 pixels in steps
# of 16 and heights from one line, 16-bit processing, one gray lookup table
# of 65,536 entries of 16 bits without an enable, trigger and simulator
# clocks of 8 ns, a simulator of 20 pixels a clock, a frame buffer over four
# DRAM banks. The shared geometry and lut suites are written for widths in
# steps of 8 and tables of 16,384 entries: the family's test
# (tests/families/single_area/single_area_tests.cpp) takes its table.
brix_test_design(Kavra14
  FEATURES debug dispatch trigger trigger_io
  VALUES horizontalCap=65536 heightMin=1 widthStep=16 widthMin=16 bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=4
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel,Buffer_0_DRAM_DRAM_A_2_FillLevel,Buffer_0_DRAM_DRAM_A_3_FillLevel
         pixelFormat=257 pixelFormat14=260
         processingBits=16 unconvertedInput=4 outputFormats=gray
         lutTables=gray lutInBits=16 lutOutBits=16 lutMemoriesPerColour=1 lutEnable=0 processingGainMax=65536.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=2500.0
         boardOutputStart=60,61,5,5,5,5,5,5,60,61 designTextFailureEndsStartup=1
         appletId=2B96D0E4-71A5-4C38-B0F7-E3A14C58926D)
