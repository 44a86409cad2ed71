#pragma once

// The exact arithmetic unit: arbitrary-precision integers, fractions and the expression evaluator.
#include "ratcalc/evaluator.h"
#include "ratcalc/rational.h"
#include "ratcalc/verylong.h"
