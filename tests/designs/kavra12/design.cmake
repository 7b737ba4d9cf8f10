# Kavra12: one RGB area-scan camera. No Bayer stage: white balance on
# registers of its own, RGB pixel formats, regions from 16 to 65,536 pixels
# in steps of 8 and heights from one line, 16-bit processing, lookup tables
# of 16,384 entries of 16 bits in one memory per colour with their enable,
# trigger and simulator clocks of 8 ns, a simulator of 8 pixels a clock, a
# frame buffer over four DRAM banks.
brix_test_design(Kavra12
  FEATURES debug dispatch geometry white_balance simulator lut lut16384 trigger trigger_io
  VALUES horizontalCap=65536 heightMin=1 widthStep=8 widthMin=16 bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=4
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel,Buffer_0_DRAM_DRAM_A_2_FillLevel,Buffer_0_DRAM_DRAM_A_3_FillLevel
         pixelFormat=1025 pixelFormat14=1028 componentsPerPixel=3
         whiteBalanceStage=WhiteBalance_White processingBits=16 unconvertedInput=4
         lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         boardOutputStart=60,61,5,5,5,5,5,5,60,61 designTextFailureEndsStartup=1
         appletId=F14A8E02-6B3C-4D57-9E21-0A5C7B83D6F4)
