# Kavra04: four RGB line-scan cameras. The line region of interest and pixel
# formats (line_geometry), the colour output formats of the area designs
# (colour_formats), the line trigger unit (line_trigger); regions to 65,536 pixels and heights from one line, RGB
# pixel formats of three components, 16-bit processing with FG_COL48 the
# input without a converter. Its own tests are in this folder.
brix_test_design(Kavra04
  FEATURES line_geometry colour_formats line_trigger
  VALUES horizontalCap=65536 heightMin=1 pixelFormat=1025 pixelFormat14=1028 componentsPerPixel=3
         processingBits=16 unconvertedInput=4)
