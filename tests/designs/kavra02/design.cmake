# Kavra02: four RGB area-scan cameras.
brix_test_design(Kavra02 FEATURES dispatch)
