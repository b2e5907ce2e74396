// The settings window's main paths.
#include "admin/ConfiguraSistema.h"
#include "schema/testes/BancoLoja.h"

namespace {
} // namespace
