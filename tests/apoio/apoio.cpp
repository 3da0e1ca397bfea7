// Support library for the tests; the helpers are header-only.
#include "bancadaligacao.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "servidorroteirizado.h"
