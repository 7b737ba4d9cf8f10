# Kavra13: one RGB line-scan camera (Device1_Process0, the trigger system
# Device1_Process1). The line family's features for one camera: the line
# trigger unit (line_trigger), the lookup tables of one 16,384-entry memory a
# colour with their enable (lut, lut16384), the camera simulator of 8 pixels
# a clock (simulator), the white balance of its own stage (white_balance).
# Regions from 16 to 65,536 pixels in steps of 8 and heights from one line,
# 16-bit processing with FG_COL48 the input without a converter, a frame
# buffer over four DRAM banks. The family's tests are in
# tests/families/single_line.
brix_test_design(Kavra13
  FEATURES line_trigger lut lut16384 simulator white_balance
  VALUES horizontalCap=65536 heightMin=1 widthStep=8 widthMin=16 pixelFormat=1025 pixelFormat14=1028 componentsPerPixel=3
         bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=4
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel,Buffer_0_DRAM_DRAM_A_2_FillLevel,Buffer_0_DRAM_DRAM_A_3_FillLevel
         processingBits=16 unconvertedInput=4 whiteBalanceStage=WhiteBalance_White
         simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         designTextFailureEndsStartup=1 describedDebugPointsOnly=1 convertersOnOwnIndex=1
         appletId=4C7E19A2-D35B-4F80-B6E1-92A0D7C3F528)
