#include "apps/EspacoNomes.h"

#include <gtest/gtest.h>

namespace apps {
} // namespace apps
