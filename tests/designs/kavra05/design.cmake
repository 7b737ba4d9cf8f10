# Kavra05: four gray line-scan cameras. The shared feature suites are those of
# the area designs so far; its own tests are in this folder.
brix_test_design(Kavra05 FEATURES)
