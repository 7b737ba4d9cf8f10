# Kavra02: four RGB area-scan cameras. No Bayer stage: white balance on
# registers of its own, RGB pixel formats of three components, regions to
# 65,536 pixels and heights from one line, 16-bit processing, lookup tables
# of 16,384 entries of 16 bits in one memory per colour, trigger and
# simulator clocks of 8 ns.
brix_test_design(Kavra02
  FEATURES debug dispatch geometry white_balance simulator lut lut16384 trigger trigger_io
  VALUES horizontalCap=65536 heightMin=1 pixelFormat=1025 pixelFormat14=1028 componentsPerPixel=3
         whiteBalanceStage=WhiteBalance_White processingBits=16 unconvertedInput=4
         lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         appletId=390DE541-B5DA-4C9D-B48A-F5A25CF63857)
