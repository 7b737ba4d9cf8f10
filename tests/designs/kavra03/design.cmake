# Kavra03: four gray area-scan cameras. No Bayer stage and no white balance:
# gray pixel formats (Mono8 .. Mono16) and output formats (FG_GRAY ..
# FG_GRAY16, FG_GRAY16 on the input without a converter), regions to 65,536
# pixels in steps of 8 (the buffer moves 8 pixels a clock) and heights from
# one line, 16-bit processing, one gray lookup table per camera of 16,384
# entries of 16 bits in one memory (lut, lut16384), trigger and simulator
# clocks of 8 ns.
brix_test_design(Kavra03
  FEATURES debug dispatch geometry simulator lut lut16384 trigger trigger_io
  VALUES horizontalCap=65536 heightMin=1 widthStep=8 pixelFormat=257 pixelFormat14=260
         processingBits=16 unconvertedInput=4 outputFormats=gray
         lutTables=gray lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         triggerClockNs=8.0 simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         appletId=C4F1A8D2-6E3B-4A07-9D58-1B7E2F90C6A4)
