# Kavra09: two RGB line-scan cameras (Device1_Process0 and 1, the trigger
# system Device1_Process2). The line family's features for two cameras: the
# line region of interest and pixel formats (line_geometry), the colour
# output formats (colour_formats), the line trigger unit (line_trigger), the
# lookup tables of one memory a colour (lut, lut16384), the camera status and
# board monitor (status), the white balance of each camera's own stage
# (white_balance). Regions from 12 to 65,536 pixels and heights from one line,
# 16-bit processing with FG_COL48 the input without a converter, a simulator
# of 8 pixels a clock. The family's tests are in
# tests/families/dual_line.
brix_test_design(Kavra09
  FEATURES colour_formats line_trigger lut lut16384 debug_injection simulator status white_balance
  VALUES horizontalCap=65536 heightMin=1 widthMin=12 pixelFormat=1025 pixelFormat14=1028 componentsPerPixel=3
         processingBits=16 unconvertedInput=4 whiteBalanceStage=WhiteBalance_White
         simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         describedDebugPointsOnly=1 convertersOnOwnIndex=1
         appletId=9B2D4E71-C06A-4F38-8D15-3E7A0C92B6F4)
