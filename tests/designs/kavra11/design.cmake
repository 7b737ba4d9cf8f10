# Kavra11: one Bayer area-scan camera (Device1_Process0, the trigger system
# Device1_Process1). The family's Bayer stage and white balance, regions to
# 49,152 pixels in steps of 8, lookup tables of 16,384 entries of 14 bits in
# one memory per colour and no LUT enable, trigger and simulator clocks of
# 8 ns, a simulator of 20 pixels a clock, a frame buffer over two DRAM banks.
brix_test_design(Kavra11
  FEATURES debug dispatch geometry bayer white_balance lut trigger trigger_io
  VALUES horizontalCap=49152 widthStep=8 bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=2
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel
         lutInBits=14 lutOutBits=14 lutMemoriesPerColour=1 lutEnable=0 processingGainMax=16384.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=2500.0
         boardOutputStart=60,61,5,5,5,5,5,5,60,61 designTextFailureEndsStartup=1
         appletId=8C3D5A17-2E94-4B60-A1F8-7D0C62E59B31)
