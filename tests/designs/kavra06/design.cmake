# Kavra06: two Bayer area-scan cameras (Device1_Process0 and 1, the trigger
# system Device1_Process2). The family's Bayer stage and white balance,
# regions to 16,384 pixels in steps of 8, lookup tables of 16,384 entries of
# 14 bits in one memory per colour and no LUT enable, trigger and simulator
# clocks of 8 ns, a simulator of 12 pixels a clock, a frame buffer over two
# DRAM banks.
brix_test_design(Kavra06
  FEATURES debug dispatch geometry bayer white_balance lut trigger trigger_io
  VALUES horizontalCap=16384 widthStep=8 bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=2
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel
         lutInBits=14 lutOutBits=14 lutMemoriesPerColour=1 lutEnable=0 processingGainMax=16384.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=1500.0
         boardOutputStart=60,61,5,5,6,7,5,5,60,64 designTextFailureEndsStartup=1
         appletId=5E02B7C4-91AD-4F36-8B1E-6CD04A973F28)
