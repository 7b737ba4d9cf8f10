// The tree readers moved to tests/support/parameter_trees.h; this name stays
// for the tests that still include it by its old path.
#pragma once

#include "parameter_trees.h"
