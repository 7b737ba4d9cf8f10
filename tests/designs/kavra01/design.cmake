# Kavra01: four Bayer area-scan cameras.
brix_test_design(Kavra01 FEATURES debug dispatch geometry simulator_lut trigger trigger_io)
