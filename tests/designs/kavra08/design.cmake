# Kavra08: two gray area-scan cameras. No Bayer stage and no white balance:
# gray pixel and output formats, regions from 16 to 65,536 pixels in steps
# of 16 and heights from one line, 16-bit processing, one gray lookup table
# per camera of 16,384 entries of 16 bits with its enable, trigger and
# simulator clocks of 8 ns, a simulator of 12 pixels a clock, a frame buffer
# over two DRAM banks.
brix_test_design(Kavra08
  FEATURES debug dispatch lut trigger trigger_io
  VALUES horizontalCap=65536 heightMin=1 widthStep=16 widthMin=16 bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=2
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel
         pixelFormat=257 pixelFormat14=260
         processingBits=16 unconvertedInput=4 outputFormats=gray
         lutTables=gray lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=1500.0
         boardOutputStart=60,61,5,5,6,7,5,5,60,64 designTextFailureEndsStartup=1
         appletId=3D9C6E21-7F40-4B18-A5E3-C28B94D0176F)
