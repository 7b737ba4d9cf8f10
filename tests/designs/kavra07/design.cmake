# Kavra07: two RGB area-scan cameras. No Bayer stage: white balance on
# registers of its own, RGB pixel formats, regions from 12 to 65,536 pixels
# and heights from one line, 16-bit processing, lookup tables of 16,384
# entries of 16 bits in one memory per colour with their enable, trigger and
# simulator clocks of 8 ns, a simulator of 8 pixels a clock, a frame buffer
# in one DRAM bank.
brix_test_design(Kavra07
  FEATURES debug dispatch geometry white_balance simulator lut trigger trigger_io
  VALUES horizontalCap=65536 heightMin=1 widthMin=12 pixelFormat=1025 pixelFormat14=1028 componentsPerPixel=3
         whiteBalanceStage=WhiteBalance_White processingBits=16 unconvertedInput=4
         lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         boardOutputStart=60,61,5,5,6,7,5,5,60,64 designTextFailureEndsStartup=1
         appletId=A81F4D60-2C7B-4E95-93D2-0B6E5F1C8A47)
