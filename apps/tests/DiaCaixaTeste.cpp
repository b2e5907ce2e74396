#include "apps/EspacoNomes.h"
