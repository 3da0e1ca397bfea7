// Support library for the tests; the helpers are header-only.
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
