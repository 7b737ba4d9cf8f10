# Kavra10: two gray line-scan cameras (Device1_Process0 and 1, the trigger
# system Device1_Process2). The line region of interest and pixel formats
# (line_geometry), the line trigger unit (line_trigger), one gray lookup
# table per camera of 16,384 entries of 16 bits in one memory (lut,
# lut16384), the camera status and board monitor (status); regions from 16
# to 65,536 pixels in steps of 16 and heights from one line, mono pixel
# formats of one component, 16-bit processing, a frame buffer over two DRAM
# banks and a simulator of 12 pixels a clock. Its family's tests are in
# tests/families/dual_line.
brix_test_design(Kavra10
  FEATURES line_trigger lut lut16384 debug_injection status
  VALUES horizontalCap=65536 heightMin=1 widthStep=16 widthMin=16 pixelFormat=257 pixelFormat14=260 componentsPerPixel=1
         bufferMemory=Buffer_0_DRAM_DRAM_A_0_ bufferBanks=2
         fillLevelRegisters=Buffer_0_DRAM_DRAM_A_0_FillLevel,Buffer_0_DRAM_DRAM_A_1_FillLevel
         processingBits=16 unconvertedInput=4
         simulatorClockNs=8.0 simulatorMaxPixelRateMHz=1500.0
         lutTables=gray lutInBits=14 lutOutBits=16 lutMemoriesPerColour=1 processingGainMax=16384.0
         describedDebugPointsOnly=1 convertersOnOwnIndex=1
         appletId=2E7B19C4-8A53-4F06-B1D2-96C3E0A57F48)
