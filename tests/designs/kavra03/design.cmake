# Kavra03: four gray area-scan cameras.
brix_test_design(Kavra03 FEATURES dispatch)
