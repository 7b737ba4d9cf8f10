# Kavra04: four RGB line-scan cameras. The line region of interest and pixel
# formats (line_geometry), the colour output formats of the area designs
# (colour_formats), the line trigger unit (line_trigger), the lookup tables
# of the area designs with one memory a colour (lut, lut16384). Regions to 65,536
# pixels and heights from one line, RGB pixel formats of three components,
# 16-bit processing with FG_COL48 the input without a converter, tables of
# 16,384 entries of 16 bits; the camera status and board monitor (status), the
# white balance of each camera's own stage (white_balance). Its family's tests are
# in tests/families/quad_line.
brix_test_design(Kavra04
  FEATURES line_geometry colour_formats line_trigger lut lut16384 debug_injection simulator status white_balance
  VALUES horizontalCap=65536 heightMin=1 pixelFormat=1025 pixelFormat14=1028 componentsPerPixel=3
         processingBits=16 unconvertedInput=4 whiteBalanceStage=WhiteBalance_White
         simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         describedDebugPointsOnly=1
         lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         appletId=6A3F0C72-1D8E-4B95-A2C4-7E19B05D3F86)
