#include "menuctl/tests/Apoio.h"
