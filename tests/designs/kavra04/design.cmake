# Kavra04: four RGB line-scan cameras. The shared feature suites are those of
# the area designs so far; its own tests are in this folder.
brix_test_design(Kavra04 FEATURES)
