#pragma once
// The endorsement service lives with the logistics integrations; both consoles share it.
#include "logistics/integrations/averbacao_seguro.h"
