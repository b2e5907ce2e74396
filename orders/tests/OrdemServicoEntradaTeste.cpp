#include "orders/tests/BancoOrdens.h"
