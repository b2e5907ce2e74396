#pragma once
// The namespace of this folder's code. Inside it, the names of the
// folders it builds on are seen without their namespace; a name that
// two of them define must be written with its own.

namespace janelas {}
namespace nucleo {}
namespace platform {}
namespace pos {}
namespace registers {}
namespace schema {}
namespace shell {}
namespace orderdesk {
using namespace janelas;
using namespace nucleo;
using namespace platform;
using namespace pos;
using namespace registers;
using namespace schema;
using namespace shell;
}
