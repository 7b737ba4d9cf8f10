# Kavra01: four Bayer area-scan cameras, the area family's base figures.
brix_test_design(Kavra01 FEATURES debug dispatch geometry bayer white_balance simulator lut trigger trigger_io)
