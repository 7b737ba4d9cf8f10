# Kavra05: four gray line-scan cameras. The line region of interest and pixel
# formats (line_geometry), the line trigger unit (line_trigger); regions to 65,536 pixels and heights from one
# line, mono pixel formats of one component, 16-bit processing; the camera
# status and board monitor (status). Its own tests are in this folder.
brix_test_design(Kavra05
  FEATURES line_geometry line_trigger debug_injection simulator status
  VALUES horizontalCap=65536 heightMin=1 pixelFormat=257 pixelFormat14=260 componentsPerPixel=1
         processingBits=16 unconvertedInput=4
         simulatorClockNs=8.0 simulatorMaxPixelRateMHz=999.9999999999999
         appletId=C41B7E09-5F2A-4D63-8E17-2B9D04A6F1C5)
