# Kavra05: four gray line-scan cameras. The line region of interest and pixel
# formats (line_geometry), the line trigger unit (line_trigger), one gray
# lookup table per camera of 16,384 entries of 16 bits in one memory
# (lut, lut16384), the camera status and board monitor (status); regions to
# 65,536 pixels and heights from one line, mono pixel formats of one
# component, 16-bit processing. Its family's tests are in
# tests/families/quad_line.
brix_test_design(Kavra05
  FEATURES line_geometry line_trigger lut lut16384 debug_injection simulator status
  VALUES horizontalCap=65536 heightMin=1 pixelFormat=257 pixelFormat14=260 componentsPerPixel=1
         processingBits=16 unconvertedInput=4
         simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         describedDebugPointsOnly=1
         lutTables=gray lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         appletId=C41B7E09-5F2A-4D63-8E17-2B9D04A6F1C5)
